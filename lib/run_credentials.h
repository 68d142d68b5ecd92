// The credentials RunAs sets for later launches. They exist only in memory, and every
// copy is wiped when it is replaced, cleared or no longer needed.
#pragma once
#include <vector>
#include "exec/text.h"

namespace tdw::lib::run {

// A text that is overwritten with zeros before its memory is given back.
class SecretText {
public:
    SecretText() = default;
    explicit SecretText(StringView s) { Assign(s); }
    SecretText(const SecretText& o) { Assign(o.View()); }
    SecretText& operator=(const SecretText& o) {
        if (this != &o) Assign(o.View());
        return *this;
    }
    ~SecretText() { Wipe(); }
    void Assign(StringView s);
    void Wipe();
    bool Empty() const { return chars_.size() <= 1; }
    // Zero-terminated.
    const char16_t* CStr() const { return chars_.empty() ? u"" : chars_.data(); }
    StringView View() const { return chars_.empty() ? StringView() : StringView(chars_.data(), chars_.size() - 1); }

private:
    std::vector<char16_t> chars_;
};

struct Credentials {
    SecretText user, password, domain;
    bool Set() const { return !user.Empty() || !password.Empty() || !domain.Empty(); }
    void Clear() {
        user.Wipe();
        password.Wipe();
        domain.Wipe();
    }
};

// The script-wide credentials.
Credentials& StoredCredentials();

}  // namespace tdw::lib::run
