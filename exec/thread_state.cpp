#include "exec/thread_state.h"

#include "app/thread_stack.h"

#include "loader/func_def.h"
#include "loader/line.h"
#include "loader/script.h"

namespace tdw {

// The thread stack belongs to the application layer.
ThreadRecord& CurrentThreadSlow() { return app::CurrentRecord(); }
ThreadSettings& DefaultThreadSettings() { return app::DefaultSettings(); }

int CurrentLineNumber() {
    Line* l = CurrentThread().currentLine;
    return l ? l->lineNumber : 0;
}

StringView CurrentFileName() { return g_script.fullPath; }

StringView CurrentFunctionName() {
    FuncDef* f = CurrentThread().currentFunc;
    return f ? StringView(f->name) : StringView();
}

}  // namespace tdw
