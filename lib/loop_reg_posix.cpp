// The native build has no registry.
#include "lib/loop_reg.h"

namespace tdw {

struct RegLoop::State {};

RegLoop::RegLoop() = default;
RegLoop::~RegLoop() = default;

RegLoop::Start RegLoop::Begin(StringView keyName, LoopMode, int) {
    return ParseRegKeyName(keyName, key_) ? Start::Unsupported : Start::BadRoot;
}

bool RegLoop::Next() { return false; }

}  // namespace tdw
