// SplitPath: the parts of a file path or URL.
#pragma once
#include "exec/value.h"

namespace tdw::lib {

struct PathParts {
    String fileName, dir, extension, nameNoExt, drive;
};
// Backslash and slash both separate. The drive is "X:" for a drive letter, "\\server\share"
// for a UNC path and "scheme://host" for a URL. The directory has no trailing separator.
PathParts SplitPathText(StringView path);

// SplitPath(Path [, &FileName, &Dir, &Extension, &NameNoExt, &Drive]).
void FnSplitPath(ResultToken& result, Value** params, int count, int id);

}  // namespace tdw::lib
