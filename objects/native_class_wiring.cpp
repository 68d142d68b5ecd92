// The built-in classes whose members live in other portable subsystems, completed while
// the class tree is built. Windows-only classes use ExtendBuiltInClass instead.
#include "lib/regex_match_object.h"
#include "objects/buffer_object.h"
#include "objects/builtin_classes.h"
#include "objects/file_object.h"
#include "objects/member_table.h"

namespace tdw {

void WirePortableNativeClasses() {
    constexpr int kAny = kAnyParamCount;
    ExtendBuiltInClass(BuiltInClass::Buffer, DefineBufferMembers, ConstructBuffer, 1, kAny);
    ExtendBuiltInClass(BuiltInClass::File, DefineFileMembers);
    ExtendBuiltInClass(BuiltInClass::RegExMatchInfo, regex::DefineRegExMatchInfoMembers);
}

}  // namespace tdw
