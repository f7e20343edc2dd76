#pragma once
// Where the report template editors put the files of new and renamed templates. Names come from what the
// user typed or chose, so they pass through String::replaceFileChars and only the name is kept: a new or
// renamed template never lands outside the reports folder.

#include "foundation/String.h"

// The reports folder, the prefix and the first number from 1 to last whose file with the extension (".IRP")
// does not exist; empty when all are taken. Report templates are "REPORT1" to "REPORT99", worksheet
// layouts "WORKS1" to "WORKS98".
String NewTemplatePath(const char* folder, const char* extension, const char* prefix = "REPORT", int last = 99);

enum class TemplateRename { Accepted, NoName, TargetExists };

// The path a template renamed to the chosen name gets: the chosen name's file part (any folder the user
// picked is dropped), its forbidden characters replaced, given the extension when it has another, inside
// the reports folder. Refused for a name left empty and for a target that exists.
TemplateRename TemplateRenamePath(const char* folder, const char* chosen, const char* extension, String& path);
