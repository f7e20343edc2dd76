#pragma once
// Where the report template editors put the files of new and renamed templates. Names come from what the
// user typed or chose, so they pass through String::replaceFileChars and only the name is kept: a new or
// renamed template never lands outside the reports folder.

#include "foundation/String.h"

// The reports folder, "REPORT" and the first number from 1 to 99 whose file with the extension (".IRP")
// does not exist; empty when all 99 do.
String NewTemplatePath(const char* folder, const char* extension);

enum class TemplateRename { Accepted, NoName, TargetExists };

// The path a template renamed to the chosen name gets: the chosen name's file part (any folder the user
// picked is dropped), its forbidden characters replaced, given the extension when it has another, inside
// the reports folder. Refused for a name left empty and for a target that exists.
TemplateRename TemplateRenamePath(const char* folder, const char* chosen, const char* extension, String& path);
