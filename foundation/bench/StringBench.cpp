// Times String::format and String::appendFormat against std::snprintf into a std::string, for short
// texts (the common case) and for texts past the 1,024-byte stack buffer (the growing path).

#include "foundation/String.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double NanosecondsPerCall(Clock::time_point start, int calls)
{
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / calls;
}

void Report(const char* what, double ours, double reference, std::size_t check)
{
    std::printf("%-34s String %8.1f ns/call   snprintf+std::string %8.1f ns/call   (%zu)\n", what, ours, reference,
                check);
}

void FormatShort(int calls)
{
    std::size_t check = 0;
    auto start = Clock::now();
    String s;
    for (int i = 0; i < calls; ++i) {
        s.format("Item %d: %.3f x %.3f \"%s\"", i, i * 0.5, i * 0.25, "Rect Elbow");
        check += static_cast<std::size_t>(s.length());
    }
    double ours = NanosecondsPerCall(start, calls);

    start = Clock::now();
    std::string t;
    char buffer[1024];
    for (int i = 0; i < calls; ++i) {
        int n = std::snprintf(buffer, sizeof buffer, "Item %d: %.3f x %.3f \"%s\"", i, i * 0.5, i * 0.25, "Rect Elbow");
        t.assign(buffer, static_cast<std::size_t>(n));
        check += t.size();
    }
    Report("format, short text", ours, NanosecondsPerCall(start, calls), check);
}

void AppendShort(int calls)
{
    std::size_t check = 0;
    auto start = Clock::now();
    String s;
    for (int i = 0; i < calls; ++i) {
        if (s.length() > 4000)
            s.free();
        s.appendFormat("%d,%.2f;", i, i * 0.1);
        check += static_cast<std::size_t>(s.length());
    }
    double ours = NanosecondsPerCall(start, calls);

    start = Clock::now();
    std::string t;
    char buffer[1024];
    for (int i = 0; i < calls; ++i) {
        if (t.size() > 4000)
            t.clear();
        int n = std::snprintf(buffer, sizeof buffer, "%d,%.2f;", i, i * 0.1);
        t.append(buffer, static_cast<std::size_t>(n));
        check += t.size();
    }
    Report("appendFormat, short pieces", ours, NanosecondsPerCall(start, calls), check);
}

void FormatLong(int calls)
{
    const std::string body(3000, 'x');
    std::size_t check = 0;
    auto start = Clock::now();
    String s;
    for (int i = 0; i < calls; ++i) {
        s.format("%d:%s", i, body.c_str());
        check += static_cast<std::size_t>(s.length());
    }
    double ours = NanosecondsPerCall(start, calls);

    start = Clock::now();
    std::string t;
    for (int i = 0; i < calls; ++i) {
        int n = std::snprintf(nullptr, 0, "%d:%s", i, body.c_str());
        t.resize(static_cast<std::size_t>(n));
        std::snprintf(t.data(), t.size() + 1, "%d:%s", i, body.c_str());
        check += t.size();
    }
    Report("format, 3,000-character text", ours, NanosecondsPerCall(start, calls), check);
}

} // namespace

int main()
{
    FormatShort(500000);
    AppendShort(500000);
    FormatLong(50000);
    return 0;
}
