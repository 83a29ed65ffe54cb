#pragma once
// Tolerances with the platform's defaults: points equal within 1e-10, vectors within 1e-12.
class AcGeTol {
public:
    AcGeTol() = default;
    double equalPoint() const { return m_point; }
    double equalVector() const { return m_vector; }
    void setEqualPoint(double value) { m_point = value; }
    void setEqualVector(double value) { m_vector = value; }

private:
    double m_point = 1.0e-10;
    double m_vector = 1.0e-12;
};

struct AcGeContext {
    static AcGeTol gTol;
};
