// The one export of each barcode library; its family is given when the library is built (BARCODE_FAMILY),
// and its export name by the library's .def file.

#include "plugins/barcodes/BarcodeEncoder.h"
#include "plugins/barcodes/BarcodePicture.h"
#include "plugins/common/BarcodeAbi.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Texts longer than their field are refused, not cut: a shortened number would scan as another one.
constexpr int TextFieldLength = BARCODE_TEXT_FIELD - 1;

} // namespace

extern "C" int32_t BarcodeEntry(BarcodeParameters* parameters, METAFILEPICT* result)
{
    if (!parameters || !result || parameters->version != BARCODE_RECORD_VERSION || parameters->textLength < 0)
        return BarcodeStatusBadRecord;
    if (parameters->textLength > TextFieldLength)
        return BarcodeStatusTooLong;
    // The length counts: Code 128 may carry a NUL inside its text.
    const std::string text(parameters->text, size_t(parameters->textLength));
    const int32_t commentLength = std::clamp(parameters->commentLength, 0, TextFieldLength);
    const std::string comment(parameters->comment, strnlen(parameters->comment, size_t(commentLength)));
    BarcodeSymbol symbol;
    if (const int status = EncodeBarcode(static_cast<BarcodeFamily>(BARCODE_FAMILY), text, parameters->options, symbol))
        return status;
    return DrawBarcodePicture(*parameters, symbol, comment, *result);
}
