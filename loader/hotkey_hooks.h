// How the loader hands hotkey and hotstring definitions to the hotkey registry. The Windows
// build installs these; without them, hotkey lines are parsed (their bodies become implicit
// functions) but nothing is registered.
#pragma once
#include "exec/text.h"

namespace tdw {

struct FuncDef;

struct HotkeyLoaderHooks {
    // The hotkey-name parser: 1 a valid hotkey, 2 valid but the key is not in the current
    // layout, 0 not a hotkey name, -1 an unsupported prefix key.
    int (*checkName)(StringView name) = nullptr;
    // Registers a hotkey (or a new variant). Reports ("Duplicate hotkey.") and returns false on error.
    bool (*registerHotkey)(StringView name, StringView action, FuncDef* body, int lineNumber) = nullptr;
    bool (*registerHotstring)(StringView options, StringView abbreviation, StringView replacement, FuncDef* body,
                              int lineNumber) = nullptr;
    // Whether `name` is a key name of the key tables; `vk` receives its virtual key.
    bool (*keyInfo)(StringView name, int& vk) = nullptr;
    // #HotIf: the criterion for the hotkeys that follow (null: none). `criterion` is an implicit
    // function returning the expression's value; the same text gives the same function.
    void (*setHotIfCriterion)(FuncDef* criterion, StringView expressionText) = nullptr;
    // #Hotstring: "EndChars ...", "NoMouse" or default options. Returns false after reporting.
    bool (*hotstringDirective)(StringView parameter, int lineNumber) = nullptr;
    // The special actions AltTab... (action codes 32766-32762) for a hotkey without function.
    bool (*registerSpecialAction)(StringView name, int actionCode, int lineNumber) = nullptr;
};

HotkeyLoaderHooks& HotkeyHooks();

}  // namespace tdw
