#pragma once
// Removes the library pane when the last drawing but one has closed.
#include "ed/AcApDocManager.h"

class AsdkDocManagerReactor : public AcApDocManagerReactor {
public:
    explicit AsdkDocManagerReactor(bool autoInitAndRelease = true);
    ~AsdkDocManagerReactor() override;
    void documentDestroyed(const ACHAR* fileName) override;

private:
    bool m_autoInitAndRelease;
};
