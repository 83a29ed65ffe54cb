#pragma once
// AsdkDocManagerReactor: repeats base's per-drawing set-up in every drawing created or activated while
// base is loaded. Lives from base's load to its unload (basemodule::DocReactor).
#include "ed/AcApDocManager.h"

class AsdkDocManagerReactor : public AcApDocManagerReactor {
public:
    // With autoInitAndRelease the reactor adds itself to the document manager (when there is one) and
    // removes itself again in its destructor.
    explicit AsdkDocManagerReactor(bool autoInitAndRelease);
    ~AsdkDocManagerReactor() override;
    AsdkDocManagerReactor(const AsdkDocManagerReactor&) = delete;
    AsdkDocManagerReactor& operator=(const AsdkDocManagerReactor&) = delete;

    void documentCreated(AcApDocument* pDocCreating) override;
    void documentActivated(AcApDocument* pActivatedDoc) override;

private:
    bool m_added;
};
