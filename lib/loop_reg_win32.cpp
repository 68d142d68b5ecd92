// The registry loop on Windows: RegEnumValueW / RegEnumKeyExW from the last index down.
#include <windows.h>
#include <vector>
#include "lib/loop_reg.h"
#include "platform/fs_wide.h"

namespace tdw {

namespace {

HKEY RootHandle(RegRoot root) {
    switch (root) {
    case RegRoot::LocalMachine: return HKEY_LOCAL_MACHINE;
    case RegRoot::ClassesRoot: return HKEY_CLASSES_ROOT;
    case RegRoot::CurrentConfig: return HKEY_CURRENT_CONFIG;
    case RegRoot::Users: return HKEY_USERS;
    default: return HKEY_CURRENT_USER;
    }
}

REGSAM ViewBits(int regView) {
    if (regView == 64 || regView == 0x100) return KEY_WOW64_64KEY;
    if (regView == 32 || regView == 0x200) return KEY_WOW64_32KEY;
    return 0;
}

}  // namespace

struct RegLoop::State {
    struct Frame {
        HKEY key = nullptr;
        String path;
        long valueIndex = -1;
        long subkeyIndex = -1;
        bool valuesDone = false;
        bool hasPending = false;  // a subkey just visited, to descend into next
        String pending;
    };
    HKEY root = nullptr;
    bool remote = false;
    REGSAM view = 0;
    LoopMode mode;
    std::vector<Frame> stack;

    void Push(const String& path) {
        HKEY key;
        std::wstring wpath = platform::WideZ(path);
        if (RegOpenKeyExW(root, wpath.c_str(), 0, KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE | view, &key) != ERROR_SUCCESS)
            return;  // a key that cannot be opened has nothing to visit
        DWORD subkeys = 0, values = 0;
        if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr, nullptr, nullptr,
                             nullptr) != ERROR_SUCCESS) {
            RegCloseKey(key);
            return;
        }
        Frame f;
        f.key = key;
        f.path = path;
        f.valueIndex = long(values) - 1;
        f.subkeyIndex = long(subkeys) - 1;
        stack.push_back(std::move(f));
    }

    ~State() {
        for (Frame& f : stack) RegCloseKey(f.key);
        if (remote && root) RegCloseKey(root);
    }
};

RegLoop::RegLoop() = default;
RegLoop::~RegLoop() = default;

RegLoop::Start RegLoop::Begin(StringView keyName, LoopMode mode, int regView) {
    if (!ParseRegKeyName(keyName, key_)) return Start::BadRoot;
    auto st = std::make_unique<State>();
    st->mode = mode;
    st->view = ViewBits(regView);
    st->root = RootHandle(key_.root);
    if (!key_.computer.empty()) {
        HKEY remote;
        std::wstring machine = L"\\\\" + platform::WideZ(key_.computer);
        if (RegConnectRegistryW(machine.c_str(), st->root, &remote) != ERROR_SUCCESS) {
            state_ = std::move(st);
            state_->root = nullptr;
            return Start::Ok;  // zero iterations
        }
        st->root = remote;
        st->remote = true;
    }
    st->Push(key_.path);
    state_ = std::move(st);
    return Start::Ok;
}

bool RegLoop::Next() {
    if (!state_) return false;
    State& s = *state_;
    wchar_t name[16384];
    while (!s.stack.empty()) {
        State::Frame& f = s.stack.back();
        if (!f.valuesDone) {
            if (s.mode.files && f.valueIndex >= 0) {
                DWORD len = DWORD(sizeof name / sizeof name[0]), type = 0;
                LONG rc = RegEnumValueW(f.key, DWORD(f.valueIndex--), name, &len, nullptr, &type, nullptr, nullptr);
                if (rc != ERROR_SUCCESS) continue;  // unreadable values are skipped
                name_ = platform::FromWide(name, len);
                type_ = int(type);
                writeTime_ = -1;
                currentPath_ = f.path;
                return true;
            }
            f.valuesDone = true;
        }
        if (f.hasPending) {
            f.hasPending = false;
            if (s.mode.recurse) {
                String child = f.path.empty() ? f.pending : f.path + u"\\" + f.pending;
                s.Push(child);  // invalidates `f`
                continue;
            }
        }
        if (f.subkeyIndex < 0 || !(s.mode.folders || s.mode.recurse)) {
            RegCloseKey(f.key);
            s.stack.pop_back();
            continue;
        }
        DWORD len = 256;
        FILETIME written;
        if (RegEnumKeyExW(f.key, DWORD(f.subkeyIndex--), name, &len, nullptr, nullptr, nullptr, &written) != ERROR_SUCCESS)
            continue;
        f.pending = platform::FromWide(name, len);
        f.hasPending = true;
        if (s.mode.folders) {
            name_ = f.pending;
            type_ = kRegTypeKey;
            writeTime_ = int64_t((uint64_t(written.dwHighDateTime) << 32) | written.dwLowDateTime);
            currentPath_ = f.path;
            return true;
        }
    }
    return false;
}

}  // namespace tdw
