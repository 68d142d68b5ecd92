// Turns script text into logical lines: physical lines with blanks and comments removed,
// block comments skipped, continuation sections merged into the line before them.
#pragma once
#include "exec/text.h"

namespace tdw {

class SourceReader {
public:
    explicit SourceReader(StringView text) : text_(text) {}

    enum Status { kLine, kEof, kError };
    // Reads the next non-empty logical line with its continuation sections merged.
    // `lineNumber` receives the number of its first physical line (counted from 0).
    Status ReadLogical(String& out, int& lineNumber);
    int physicalLine() const { return counter_; }

private:
    bool ReadPhysical(String& raw);             // false at end of text
    bool ReadProcessed(String& out, int& line);  // next non-empty processed line
    bool ProcessOrdinary(String& line);          // false: the line reads as empty
    Status ReadSection(String& logical, StringView options, int lineNumber);

    StringView text_;
    size_t pos_ = 0;
    int counter_ = -1;
    bool inBlockComment_ = false;
    bool havePending_ = false;
    String pending_;
    int pendingLine_ = 0;
};

// Removes an end-of-line comment (a ";" after a blank) and turns "`;" into ";".
void StripLineComment(String& line);

}  // namespace tdw
