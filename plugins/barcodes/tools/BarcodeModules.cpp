// barcode_modules: the modules of each line of a case file, as "family options wide data" (family by its
// number in BarcodeFamily, options as the record's option bits in hexadecimal, the modules of a wide
// element, data to the end of the line, "\xNN" for any byte), one answer line each: the status, then the
// rows in hexadecimal separated by " | ". The family "values" answers Code 128's symbol characters instead. Read by plugins/barcodes/tests/compare_with_zint.py.

#include "plugins/barcodes/BarcodeEncoder.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

namespace {

std::string Unescape(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
            out += char(std::strtol(text.substr(i + 2, 2).c_str(), nullptr, 16));
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: barcode_modules CASES\n");
        return 2;
    }
    std::ifstream cases(argv[1]);
    if (!cases) {
        std::fprintf(stderr, "barcode_modules: cannot read %s\n", argv[1]);
        return 2;
    }
    std::string line;
    while (std::getline(cases, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t first = line.find(' '), second = first == std::string::npos ? first : line.find(' ', first + 1);
        const size_t third = second == std::string::npos ? second : line.find(' ', second + 1);
        if (third == std::string::npos) {
            std::printf("bad case\n");
            continue;
        }
        const std::string familyField = line.substr(0, first);
        const int family = std::atoi(familyField.c_str());
        const unsigned options = unsigned(std::strtoul(line.substr(first + 1, second - first - 1).c_str(), nullptr, 16));
        const int wide = std::atoi(line.substr(second + 1, third - second - 1).c_str());
        const std::string data = Unescape(line.substr(third + 1));
        if (familyField == "values") {
            std::vector<int> values;
            std::printf("%d", Code128Characters(data, values));
            for (int v : values)
                std::printf(" %d", v);
            std::printf("\n");
            continue;
        }
        BarcodeSymbol symbol;
        const int status = EncodeBarcode(static_cast<BarcodeFamily>(family), data, options, symbol);
        std::printf("%d", status);
        if (status == 0) {
            const std::vector<std::string> rows = BarcodeModuleRows(symbol, wide);
            for (size_t i = 0; i < rows.size(); ++i)
                std::printf("%s%s", i ? " | " : " ", BarcodeHexRow(rows[i]).c_str());
        }
        std::printf("\n");
    }
    return 0;
}
