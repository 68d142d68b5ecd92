#include "lib/output_debug.h"
#include "lib/arg_values.h"
#include "platform/debug_output.h"

namespace tdw::lib {
void FnOutputDebug(ResultToken& result, Value** params, int count, int) {
    String scratch;
    platform::DebugOutput(ArgText(ArgValue(*params[0]), scratch));
    result.SetEmpty();
}
}  // namespace tdw::lib
