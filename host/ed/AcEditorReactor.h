#pragma once
// Editor notifications around every command, plug-in and host alike. The command name is the
// command's local name in upper case ("K37_DLSC" however it was typed, "MOVE", "GRIP_STRETCH").
#include "db/AcRxObject.h"
#include "sys/Tchar.h"

class AcEditorReactor {
public:
    virtual ~AcEditorReactor() = default;
    virtual void commandWillStart(const ACHAR* cmdStr) {}
    virtual void commandEnded(const ACHAR* cmdStr) {}
    virtual void commandCancelled(const ACHAR* cmdStr) {}
    virtual void commandFailed(const ACHAR* cmdStr) {}
    virtual void unknownCommand(const ACHAR* cmdStr) {}
};

// The host editor, entry "AcEditor" of the system registry: holds the editor reactors, notified in
// the order they were added.
class AcEditor : public AcRxObject {
public:
    void addReactor(AcEditorReactor* reactor);
    void removeReactor(AcEditorReactor* reactor);
};

AcEditor* acedEditorPtr();
#define acedEditor (acedEditorPtr())
