#pragma once
// The reading side the DXF filers over items in memory share: a cursor over their items that takes subclass
// markers and embedded-object starts, gives one item back, and keeps the status and message of a failure.
#include "db/AcDbDxfFiler.h"

#include <string>

namespace hostdb {

class DxfItemReader : public AcDbDxfFiler {
public:
    Acad::ErrorStatus filerStatus() const override { return m_status; }
    void resetFilerStatus() override;
    Acad::ErrorStatus setError(Acad::ErrorStatus status, const ACHAR* format, ...) override;
    Acad::ErrorStatus setError(const ACHAR* format, ...) override;
    const ACHAR* errorMessage() const override { return m_message.c_str(); }

    bool atSubclassData(const ACHAR* subClassName) override;
    bool atEOF() override { return m_pos >= itemCount(); }
    bool atEmbeddedObjectStart() override;
    Acad::ErrorStatus readItem(resbuf* item) override;
    Acad::ErrorStatus pushBackItem() override;

protected:
    virtual size_t itemCount() const = 0;
    virtual const resbuf& itemAt(size_t i) const = 0;
    // Back to the first item, the status cleared.
    void rewindItems();

private:
    size_t m_pos = 0;
    bool m_canPushBack = false;
    Acad::ErrorStatus m_status = Acad::eOk;
    std::wstring m_message;
};

}  // namespace hostdb
