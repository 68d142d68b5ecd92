#include "lib/run_credentials.h"
#include "app/exit_sequence.h"

namespace tdw::lib::run {

void SecretText::Wipe() {
    // Through a volatile pointer, so the stores cannot be dropped as dead.
    volatile char16_t* p = chars_.data();
    for (size_t i = 0; i < chars_.size(); ++i) p[i] = 0;
    chars_.clear();
    chars_.shrink_to_fit();
}

void SecretText::Assign(StringView s) {
    Wipe();
    if (s.empty()) return;
    chars_.reserve(s.size() + 1);
    chars_.assign(s.begin(), s.end());
    chars_.push_back(0);
}

namespace {
void WipeStoredCredentials() { StoredCredentials().Clear(); }
}  // namespace

Credentials& StoredCredentials() {
    static Credentials stored;
    static bool cleanupArmed = false;
    if (!cleanupArmed) {
        cleanupArmed = true;
        app::AddExitCleanup(WipeStoredCredentials);  // nothing of them outlives the script
    }
    return stored;
}

}  // namespace tdw::lib::run
