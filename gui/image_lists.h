// The image-list built-in functions that supply icons to list views and tree views.
#pragma once
#include "exec/value.h"

namespace tdw::gui {

// IL_Create([InitialCount = 2, GrowCount = 5, LargeIcons = false]): a new image list of
// 32-bit icons with masks at the system's small (or large) icon size; its handle, or 0.
void FnImageListCreate(ResultToken& result, Value** params, int count, int id);
// IL_Add(ImageList, File [, IconNumber = 1]): adds an icon from a file (an icon file or an
// executable's icon resources); the new 1-based image number, or 0 on failure.
void FnImageListAdd(ResultToken& result, Value** params, int count, int id);
// IL_Destroy(ImageList): 1 when destroyed, else 0.
void FnImageListDestroy(ResultToken& result, Value** params, int count, int id);

}  // namespace tdw::gui
