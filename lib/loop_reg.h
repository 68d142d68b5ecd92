// The engine of the registry loop (Loop Reg): values and/or subkeys of a key, optionally of
// every subkey below it. Values come before subkeys, each in descending index order, so the
// body may delete the current item. Windows only: natively Start reports Unsupported.
//
// How the statement executor drives it:
//   LoopMode mode;
//   if (!ParseLoopMode(modeArg, mode)) -> "Parameter #2 invalid."
//   RegLoop loop;
//   switch (loop.Start(keyNameArg, mode, CurrentThread().settings.regView)) {
//     case RegLoop::Start::BadRoot: -> "Parameter #1 invalid."
//     case RegLoop::Start::Unsupported: -> an error naming "Loop Reg" as Windows-only
//     case RegLoop::Start::Ok: break;  // a key that cannot be opened gives zero iterations
//   }
//   while (loop.Next()) {
//       // A_LoopRegName = loop.Name(), A_LoopRegType = loop.TypeName(),
//       // A_LoopRegKey = loop.KeyText(), A_LoopRegTimeModified = loop.TimeModified()
//   }
#pragma once
#include <cstdint>
#include <memory>
#include "exec/text.h"
#include "lib/loop_files.h"

namespace tdw {

enum class RegRoot { LocalMachine, ClassesRoot, CurrentConfig, CurrentUser, Users };

struct RegKeyName {
    RegRoot root = RegRoot::CurrentUser;
    String computer;  // empty: this computer
    String path;      // below the root, without a trailing backslash
};

// "HKLM\Software\x", "HKEY_CURRENT_USER", "\\server\HKLM\path" (roots in any letter case).
bool ParseRegKeyName(StringView text, RegKeyName& out);
// "HKEY_LOCAL_MACHINE" etc.
StringView RegRootLongName(RegRoot root);
// "REG_SZ" ... "REG_QWORD" for types 1-11, "KEY" for a subkey (-2), "" otherwise.
StringView RegTypeName(int type);
inline constexpr int kRegTypeKey = -2;

class RegLoop {
public:
    enum class Start { Ok, BadRoot, Unsupported };
    RegLoop();
    ~RegLoop();
    RegLoop(const RegLoop&) = delete;
    RegLoop& operator=(const RegLoop&) = delete;

    // `regView`: 0 (default), 32 or 64 (or the system's 0x200 / 0x100 view bits).
    Start Begin(StringView keyName, LoopMode mode, int regView);
    bool Next();

    StringView Name() const { return name_; }
    int Type() const { return type_; }
    String TypeName() const { return String(RegTypeName(type_)); }
    String KeyText() const;
    String TimeModified() const;  // subkeys only

private:
    struct State;
    std::unique_ptr<State> state_;
    RegKeyName key_;
    String name_;
    String currentPath_;
    int type_ = 0;
    int64_t writeTime_ = -1;
};

}  // namespace tdw
