// File: the script object over a text stream, made by FileOpen (there is no constructor).
#pragma once
#include <cstdint>
#include <memory>
#include "lib/text_stream.h"
#include "objects/object.h"

namespace tdw {

class FileObject : public Object {
public:
    // Takes over an open stream; base File.Prototype.
    explicit FileObject(std::unique_ptr<TextFile> file);
    ~FileObject() override;

    TextFile* Stream() const { return file_.get(); }
    static ExecResult Member(IObject* self, ResultToken& result, int id, int kind, Value** params, int count);

private:
    static ExecResult MemberImpl(IObject* self, ResultToken& result, int id, int kind, Value** params, int count);
    std::unique_ptr<TextFile> file_;
};

// Parses the flags text of FileOpen ("r", "rw", "w", "a", "h", then blanks, "`n", "`r",
// "-" with r/w/d) into a flags word; false for anything else.
bool ParseFileOpenFlags(StringView text, uint32_t& flags);

// FileOpen(Filename, Flags [, Encoding]) / 打开文件.
void BuiltIn_FileOpen(ResultToken& result, Value** params, int count, int id);

void DefineFileMembers(Object* prototype);

}  // namespace tdw
