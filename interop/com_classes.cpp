#include "interop/com_functions.h"
#include "objects/builtin_classes.h"

namespace tdw {

void InstallComClasses() {
    // Counts include the class object itself.
    ExtendBuiltInClass(BuiltInClass::ComValue, DefineComValueMembers, Construct_ComValue, 3, 4);
    ExtendBuiltInClass(BuiltInClass::ComObjArray, DefineComObjArrayMembers, Construct_ComObjArray, 3, 10);
    ExtendBuiltInClass(BuiltInClass::ComObject, nullptr, Construct_ComObject, 2, 3);
    ExtendBuiltInClass(BuiltInClass::ComValueRef, DefineComValueRefMembers);
}

}  // namespace tdw
