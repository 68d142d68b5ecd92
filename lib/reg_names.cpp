// Registry key names and type names, shared by the registry loop and the registry functions.
#include "lib/loop_files.h"
#include "lib/loop_reg.h"

namespace tdw {

namespace {

bool SameAscii(StringView a, const char16_t* b) {
    size_t n = std::char_traits<char16_t>::length(b);
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        char16_t x = a[i];
        if (x >= 'a' && x <= 'z') x = char16_t(x - 32);
        if (x != b[i]) return false;
    }
    return true;
}

struct RootName {
    RegRoot root;
    const char16_t* shortName;
    const char16_t* longName;
};

const RootName kRoots[] = {
    {RegRoot::LocalMachine, u"HKLM", u"HKEY_LOCAL_MACHINE"},
    {RegRoot::ClassesRoot, u"HKCR", u"HKEY_CLASSES_ROOT"},
    {RegRoot::CurrentConfig, u"HKCC", u"HKEY_CURRENT_CONFIG"},
    {RegRoot::CurrentUser, u"HKCU", u"HKEY_CURRENT_USER"},
    {RegRoot::Users, u"HKU", u"HKEY_USERS"},
};

}  // namespace

bool ParseRegKeyName(StringView text, RegKeyName& out) {
    RegKeyName k;
    if (text.size() >= 2 && text[0] == u'\\' && text[1] == u'\\') {
        size_t end = text.find(u'\\', 2);
        if (end == StringView::npos || end - 2 > 254) return false;
        k.computer = String(text.substr(2, end - 2));
        text.remove_prefix(end + 1);
    }
    size_t sep = text.find(u'\\');
    StringView root = text.substr(0, sep);
    if (root.size() > 19) return false;
    bool found = false;
    for (const RootName& r : kRoots) {
        if (SameAscii(root, r.shortName) || SameAscii(root, r.longName)) {
            k.root = r.root;
            found = true;
            break;
        }
    }
    if (!found) return false;
    if (sep != StringView::npos) {
        StringView path = text.substr(sep + 1);
        while (!path.empty() && path.back() == u'\\') path.remove_suffix(1);
        if (path.size() > 1023) path = path.substr(0, 1023);
        k.path = String(path);
    }
    out = std::move(k);
    return true;
}

StringView RegRootLongName(RegRoot root) {
    for (const RootName& r : kRoots) {
        if (r.root == root) return r.longName;
    }
    return {};
}

StringView RegTypeName(int type) {
    static const char16_t* const kNames[] = {
        u"REG_SZ", u"REG_EXPAND_SZ", u"REG_BINARY", u"REG_DWORD", u"REG_DWORD_BIG_ENDIAN", u"REG_LINK",
        u"REG_MULTI_SZ", u"REG_RESOURCE_LIST", u"REG_FULL_RESOURCE_DESCRIPTOR", u"REG_RESOURCE_REQUIREMENTS_LIST",
        u"REG_QWORD",
    };
    if (type == kRegTypeKey) return u"KEY";
    if (type >= 1 && type <= 11) return kNames[type - 1];
    return {};
}

String RegLoop::KeyText() const {
    String s(RegRootLongName(key_.root));
    if (!currentPath_.empty()) s += u"\\" + currentPath_;
    return s;
}

String RegLoop::TimeModified() const {
    return type_ == kRegTypeKey ? FileLoop::LocalTimeText(writeTime_) : String();
}

}  // namespace tdw
