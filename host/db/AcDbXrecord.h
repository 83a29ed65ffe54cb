#pragma once
// An Xrecord: a result-buffer chain kept in a dictionary. Any group code a chain can carry is kept,
// including 1001 and 1071 (records of this suite store those); 330..369 hold object ids.
#include "db/AcDbObject.h"

class AcDbXrecord : public AcDbObject {
public:
    AcDbXrecord();
    ~AcDbXrecord() override;
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbXrecord* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();

    // A copy of the chain (release with acutRelRb); ids come as entity names.
    Acad::ErrorStatus rbChain(resbuf** ppRb, AcDbDatabase* auxDb = nullptr) const;
    // Replaces the data; 1070 values keep their low 16 bits. Refused (eInvalidResBuf) for an item whose type is
    // not a group code an Xrecord can hold; nothing changes then.
    Acad::ErrorStatus setFromRbChain(const resbuf& pRb, AcDbDatabase* auxDb = nullptr);
    bool isXlateReferences() const { return m_xlateReferences; }
    void setXlateReferences(bool translate) { m_xlateReferences = translate; }
    AcDb::DuplicateRecordCloning mergeStyle() const { return m_mergeStyle; }
    void setMergeStyle(AcDb::DuplicateRecordCloning style) { m_mergeStyle = style; }

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
    resbuf* m_data = nullptr;
    bool m_xlateReferences = true;
    AcDb::DuplicateRecordCloning m_mergeStyle = AcDb::kDrcIgnore;
};
