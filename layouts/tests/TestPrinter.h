/*
 * Installs a PostScript driver and two printers on the local spooler and opens printer contexts on
 * them, so that layout tests get the same page sizes and resolution on each machine.
 * OpenTestPrinter is the way in: it calls InstallTestPrinters, which writes the description into
 * the spooler's driver folder, registers driver and printers and remembers the outcome for the
 * rest of the program. The description has to be on disk before the driver is added, because the
 * driver entry names that file.
 */
#pragma once
// Two printers for the tests, added to the test prefix through the spooler on first use: the system's
// PostScript driver with a small A4/Letter description of our own, printing to a file. The first becomes
// the default printer.

#include "foundation/File.h"
#include "layouts/PrinterDC.h"

#include <windows.h>
#include <winspool.h>

#include <memory>
#include <string>

constexpr const char* TestPrinterA = "BRX Test Printer A";
constexpr const char* TestPrinterB = "BRX Test Printer B";

// Sizes are in points, 72 to the inch: A4 is 595 x 842. The printable area leaves 11.34 points,
// about 4 mm, on each side, so A4 runs to 595 - 11.34 = 583.66 across and 842 - 11.34 = 830.66 up.
// Page counts in tests depend on these figures and on the 300 dpi default.
inline const char* TestPrinterDescription()
{
    return "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
           "*LanguageEncoding: ISOLatin1\n*PCFileName: \"BRXTEST.PPD\"\n*Manufacturer: \"BRX\"\n"
           "*Product: \"(BRX Test Printer)\"\n*ModelName: \"BRX Test Printer\"\n"
           "*ShortNickName: \"BRX Test Printer\"\n*NickName: \"BRX Test Printer\"\n"
           "*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n*ColorDevice: False\n"
           "*DefaultColorSpace: Gray\n*FileSystem: False\n*Throughput: \"1\"\n*TTRasterizer: Type42\n"
           "*DefaultResolution: 300dpi\n*OpenUI *PageSize: PickOne\n*DefaultPageSize: A4\n"
           "*PageSize A4/A4: \"<</PageSize[595 842]/ImagingBBox null>>setpagedevice\"\n"
           "*PageSize Letter/Letter: \"<</PageSize[612 792]/ImagingBBox null>>setpagedevice\"\n"
           "*CloseUI: *PageSize\n*OpenUI *PageRegion: PickOne\n*DefaultPageRegion: A4\n"
           "*PageRegion A4/A4: \"<</PageSize[595 842]/ImagingBBox null>>setpagedevice\"\n"
           "*PageRegion Letter/Letter: \"<</PageSize[612 792]/ImagingBBox null>>setpagedevice\"\n"
           "*CloseUI: *PageRegion\n*DefaultImageableArea: A4\n"
           "*ImageableArea A4/A4: \"11.34 11.34 583.66 830.66\"\n"
           "*ImageableArea Letter/Letter: \"11.34 11.34 600.66 780.66\"\n*DefaultPaperDimension: A4\n"
           "*PaperDimension A4/A4: \"595 842\"\n*PaperDimension Letter/Letter: \"612 792\"\n";
}

// Adds the driver and both printers once per program; true when both can be opened.
inline bool InstallTestPrinters()
{
    // The static runs the lambda on the first call only. A failure is remembered too: later calls
    // return false without another try.
    static const bool installed = [] {
        char folder[MAX_PATH] = {};
        DWORD got = 0;
        if (!GetPrinterDriverDirectoryA(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(folder), sizeof(folder), &got))
            return false;
        // The file name must match pDataFile below, which is given without a folder because the
        // spooler looks for driver files in this directory.
        const std::string description = std::string(folder) + "\\brxtest.ppd";
        {
            // The inner block closes the file before the spooler is asked to read it.
            File file(description.c_str());
            if (!file.openReplacing(FileWrite))
                return false;
            const std::string text = TestPrinterDescription();
            file.write(text.data(), static_cast<int>(text.size()));
            if (!file.commit())
                return false;
        }
        DRIVER_INFO_3A driver{};
        driver.cVersion = 3;
        driver.pName = const_cast<char*>("BRX Test Driver");
        driver.pDriverPath = const_cast<char*>("wineps.drv");
        driver.pDataFile = const_cast<char*>("brxtest.ppd");
        driver.pConfigFile = const_cast<char*>("wineps.drv");
        // The result is not checked here. Whether the driver works shows when the printers are
        // opened below.
        AddPrinterDriverA(nullptr, 3, reinterpret_cast<BYTE*>(&driver));
        for (const char* name : {TestPrinterA, TestPrinterB}) {
            PRINTER_INFO_2A info{};
            info.pPrinterName = const_cast<char*>(name);
            info.pPortName = const_cast<char*>("FILE:");
            info.pDriverName = driver.pName;
            info.pPrintProcessor = const_cast<char*>("WinPrint");
            info.pDatatype = const_cast<char*>("RAW");
            // Adding fails when the printer is already there from an earlier run. That is no
            // error, so only a handle that was really returned is closed.
            if (HANDLE added = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&info)))
                ClosePrinter(added);
            HANDLE opened = nullptr;
            // This is the real test of success, for a printer just added as well as for one that
            // already existed.
            if (!OpenPrinterA(const_cast<char*>(name), &opened, nullptr))
                return false;
            ClosePrinter(opened);
        }
        // Reached only when both printers open, so a failed installation leaves the default
        // printer as it was.
        SetDefaultPrinterA(TestPrinterA);
        return true;
    }();
    return installed;
}

// A printer context of its own on one of the test printers (the printers added first); null when that
// fails.
inline std::unique_ptr<PrinterDC> OpenTestPrinter(const char* name = TestPrinterA)
{
    if (!InstallTestPrinters())
        return nullptr;
    // The cast picks the constructor that takes another PrinterDC; a bare nullptr could fit other
    // pointer parameters.
    auto printer = std::make_unique<PrinterDC>(static_cast<const PrinterDC*>(nullptr));
    // Only a result of 1 counts as selected. The move is needed because a unique_ptr cannot be
    // copied into the result of the conditional.
    return printer->selectPrinter(name) == 1 ? std::move(printer) : nullptr;
}
