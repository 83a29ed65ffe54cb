#pragma once
// Points where other host areas take part in database work without the database depending on them:
// the graphics area draws an entity after each write, the editor prints file messages and listings.
#include <functional>
#include <string>

class AcDbDatabase;
class AcDbEntity;

struct AcDbHostHooks {
    // Called after an entity opened for write was closed (and its notifications delivered).
    std::function<void(AcDbEntity*)> onEntityWritten;
    // Called with the message of a refused drawing file (the database also keeps it, see fileErrorMessage).
    std::function<void(const std::wstring&)> onFileError;
    // Called after a drawing was read into a database (the graphics area draws it once).
    std::function<void(AcDbDatabase*)> onDatabaseRead;
    // Prints a line of an entity's listing (LIST) on the command line.
    std::function<void(const std::wstring&)> onPrint;

    void entityWritten(AcDbEntity* ent) const
    {
        if (onEntityWritten) onEntityWritten(ent);
    }
    void fileError(const std::wstring& message) const
    {
        if (onFileError) onFileError(message);
    }
    void print(const std::wstring& line) const
    {
        if (onPrint) onPrint(line);
    }
};

AcDbHostHooks& acdbHostHooks();
