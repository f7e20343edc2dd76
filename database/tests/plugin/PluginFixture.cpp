// A plug-in library for the plug-in host's tests: one export that answers from its argument.

extern "C" __declspec(dllexport) int __cdecl Answer(int argument)
{
    return argument * 2 + 1;
}
