#include "lib/environment.h"
#include "lib/arg_values.h"
#include "lib/file_status.h"

namespace tdw::lib {

void FnEnvGetSet(ResultToken& result, Value** params, int count, int id) {
    String nameScratch, valueScratch;
    StringView name;
    if (!TextArg(result, params, count, 0, nameScratch, name)) return;
    if (id == 0) {
        std::optional<String> value = ReadEnvironmentVariable(name);
        return value ? result.SetText(*value) : result.SetEmpty();
    }
    // A name that is empty or holds "=" cannot name a variable.
    if (name.empty() || name.find(u'=') != StringView::npos) return RaiseParamError(result, 1, *params[0]);
    StringView value;
    bool remove = ArgOmitted(params, count, 1);
    if (!remove && !TextArg(result, params, count, 1, valueScratch, value)) return;
    if (uint32_t error = WriteEnvironmentVariable(name, remove ? nullptr : &value))
        return Raise(result, RaiseOSError(error));
    result.SetEmpty();
}

}  // namespace tdw::lib
