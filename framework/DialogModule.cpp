#include "framework/DialogModule.h"

String& DialogModuleName()
{
    static String name(32);
    return name;
}
