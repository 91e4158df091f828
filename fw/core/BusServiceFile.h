#pragma once
// A session bus's service file: through it a call to a bus name starts the program that serves
// the name. It lies in the user's services folder, $XDG_DATA_HOME/dbus-1/services or
// ~/.local/share/dbus-1/services. Only a file the program wrote (its marker line first) is ever
// replaced or removed: the one whose marker was read, not another put at its name since.
//
// The bus reads the file as UTF-8 text, undoes the file's own escapes ("\\" for a backslash) and
// then splits the Exec line into words much as a shell would, but without a backslash escape
// inside single quotes and without any expansion. Each word is written so that the program gets
// exactly that word: plain when it holds only characters nothing treats specially, else in single
// quotes, a quote written '"'"' and a backslash "\\". A word the file cannot carry is refused:
// one that is not UTF-8, or holds a line break or NUL.

#include "fw/core/FwCoreExport.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fw {

class FW_CORE_EXPORT BusServiceFile {
public:
    // The bus name the file starts, the marker line of the files the program writes, and the
    // arguments (UTF-8) the program is started with.
    struct Service {
        std::string name;
        std::string marker;
        std::vector<std::string> arguments;
    };

    // folder: where the file goes; program: the absolute path of the program to start.
    BusServiceFile(std::filesystem::path folder, std::filesystem::path program, Service service);
    // The user's services folder from the environment; empty when neither XDG_DATA_HOME nor HOME
    // is an absolute path.
    static std::filesystem::path UserServicesFolder();
    // The running program's absolute path as the kernel has it, its bytes as they are (a folder
    // name that is not UTF-8 included); empty when it cannot be read.
    static std::filesystem::path RunningProgram();

    std::filesystem::path FilePath() const;
    // Why the Exec line cannot start the program as asked, naming the word and its fault; nothing
    // when it can.
    std::optional<std::string> Refusal() const;
    // The file's text; the bus starts the program from it as asked when there is no refusal.
    std::string Text() const;

    // Writes the file (creating the folder) by an atomic save. Nothing when it is written, else
    // why not: no folder, a refusal, another program's file of the name, or the save failed.
    std::optional<std::string> Write() const;
    // Removes the file when this program wrote it. Nothing when no file is left, else why not.
    std::optional<std::string> Remove() const;

private:
    // "cannot <verb> <file>: <reason>".
    std::string Failure(const char* verb, const std::string& reason) const;

    std::filesystem::path folder_;
    std::filesystem::path program_;
    Service service_;
};

} // namespace fw
