#pragma once
// The program folder: the executable's folder (a portable install). Tests point it at a
// fresh temporary folder with setProgramFolder().
#include <QString>

namespace platform {

QString programFolder();                 // without trailing "/"
void setProgramFolder(const QString& folder);
QString executableBaseName();            // "Quotara"

// folder + "/" + name, where an existing entry with other letter cases is preferred, so
// a folder copied from Windows with other spellings still works. Each "/"-separated
// component of name is looked up; components that do not exist keep their spelling.
QString resolvePath(const QString& folder, const QString& name);
inline QString inProgramFolder(const QString& name) { return resolvePath(programFolder(), name); }

} // namespace platform
