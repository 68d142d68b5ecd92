// The script loader: reads logical lines, classifies them, builds lines, functions and
// classes, then compiles expressions, binds variables and validates jumps.
#pragma once
#include <vector>
#include "exec/text.h"
#include "loader/line.h"
#include "loader/source_reader.h"

namespace tdw {

struct FuncDef;
class Object;

// Loads a script held as UTF-16 text (the first physical line is line 0). Errors are
// reported before it returns false.
bool LoadScript(StringView text);

// One class being defined.
struct ClassCtx {
    Object* classObj = nullptr;
    Object* proto = nullptr;
    String fullName;
    FuncDef* staticInit = nullptr;   // the class's static __Init
    FuncDef* instanceInit = nullptr; // the prototype's __Init, created on first need
};

// A property being defined in a class body.
struct PropertyCtx {
    bool active = false;
    bool isStatic = false;
    String name;
    String header;  // "Name.Get(params)"
    Object* target = nullptr;
    bool hasGetter = false, hasSetter = false;
};

class Loader {
public:
    explicit Loader(StringView text) : reader_(text) {}
    bool Run();

    // Classification (classify.cpp).
    bool ProcessLine(String text);
    bool ParseStatement(String text);
    bool ParseControl(int action, StringView rest, StringView wordText);
    bool ParseDeclaration(int kind, StringView rest);
    bool SplitAndAdd(int action, StringView argText, bool openBrace, const String* sameLine);
    bool ProcessDirective(StringView text, bool& handled);
    bool ProcessHotkeyLine(StringView text, size_t colons, bool& handled);
    bool ProcessHotstringLine(StringView text, bool& handled);

    // Joining (join.cpp).
    bool JoinContinuation(String& line, bool inClassBody);
    bool NextLogical();  // advances the look-ahead line

    // Adding lines (add_line.cpp).
    Line* AddLine(int action, std::vector<ArgRecord> args = {});
    bool LinkLine(Line* line);
    bool AddLabel(StringView name);
    void InsertInitLine(FuncDef* init, Line* line);

    // Definitions (definitions.cpp, class_defs.cpp).
    bool DefineFunction(StringView header, bool isStatic, bool inClassBody, FuncDef*& out, bool fatArrowInExpr = false,
                        StringView fatBody = {});
    bool ParseParams(FuncDef* f, StringView list, size_t& endPos);
    bool FinishFunctionHeader(FuncDef* f, StringView after);
    bool DefineClass(StringView header);
    bool EndClass();
    bool ProcessClassMember(String text);
    bool DefineProperty(StringView text, bool isStatic);
    bool DefineAccessor(StringView text);
    bool DeclareClassVars(StringView text, bool isStatic);
    bool GenerateArrowBody(FuncDef* f, StringView body, bool saveState);
    bool DefineMethodTarget(FuncDef* f, StringView name, bool isStatic);
    bool AttachMethod(FuncDef* f);
    FuncDef* DefineGeneratedMethod(StringView name, bool isStatic, bool withSuperInit);
    FuncDef* NewImplicitFunction();
    bool HotkeyBody(FuncDef* f, StringView action);
    bool ProcessRemap(StringView source, StringView target);
    bool DefineHotIf(StringView expression);
    std::vector<std::pair<String, FuncDef*>> hotIfCriteria_;

    // First expression scan (expr_scan.cpp): defines fat-arrow functions.
    bool ScanExpression(ArgRecord& arg);

    // State used across the files.
    SourceReader reader_;
    String ahead_;              // the look-ahead logical line
    int aheadLine_ = 0;
    bool aheadValid_ = false;
    int curLine_ = 0;           // line number of the line being classified

    struct BlockCtx {
        Line* block = nullptr;    // the "{" (null at top level of a body)
        Line* pending = nullptr;  // control statement waiting for its body
        std::vector<Line*> awaiting;  // completed statements whose related line is the next line
        Line* lastCase = nullptr;
        Line* firstInside = nullptr;
    };
    std::vector<BlockCtx> blocks_{1};
    FuncDef* curFunc_ = nullptr;       // function whose body is being read
    FuncDef* funcAwaitingBrace_ = nullptr;  // a header was read; its "{" comes next
    std::vector<Label*> pendingLabels_;
    std::vector<ClassCtx> classes_;
    PropertyCtx prop_;
    FuncDef* pendingHotkeyFunc_ = nullptr;  // implicit function waiting for its "{"
    bool inClassBody() const { return !classes_.empty() && curFunc_ == nullptr; }
    bool HotIfActive = false;
    // The method being defined: where it goes.
    Object* methodTarget_ = nullptr;
    String methodName_;
    bool methodIsSetter_ = false;
    bool methodIsAccessor_ = false;
};

// Names.
enum class NameKind { Variable, Function, Class, Group, Method };
// Reports and returns false when the name is not valid for its kind.
bool ValidateName(StringView name, NameKind kind, int lineNumber);

}  // namespace tdw
