// A minimal callable object for the app-layer unit tests: it counts its references so the
// tests can check that lists take and drop them exactly once.
#pragma once
#include "objects/object_base.h"

namespace tdw::test {

class TestCallback : public ObjectBase {
public:
    ExecResult Invoke(ResultToken&, int, const char16_t*, Value&, Value**, int) override { return ExecResult::Ok; }
    StringView Type() override { return u"TestCallback"; }
    // Kept alive by the test itself; the count is what is checked.
    bool Delete() override {
        deleted = true;
        return false;
    }
    bool deleted = false;
};

}  // namespace tdw::test
