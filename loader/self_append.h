// Prepares the in-place append of "x := x . y" lines.
#pragma once

namespace tdw {

// Called after validation: marks assignment lines whose value is the target followed by
// concatenated text.
void PrepareSelfAppends();

}  // namespace tdw
