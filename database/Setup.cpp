#include "database/Setup.h"

#include "database/Database.h"
#include "database/DatabaseTableType.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/TypeRegistry.h"

#include <algorithm>

int PartEditorDefaults::io(Archive& archive)
{
    archive.ioDouble(value1);
    archive.ioDouble(value2);
    archive.ioDouble(value3);
    // Taken after the first copy is read, so a block that ends before the second copy keeps the first.
    double secondAgain = value2;
    archive.ioDouble(secondAgain);
    archive.ioDouble(value4);
    archive.ioInt(flag);
    if (archive.isReading())
        value2 = secondAgain;
    return archive.endBlock();
}

int ItemDefaultFlags::io(Archive& archive)
{
    for (int32_t& flag : flags)
        archive.ioInt(flag);
    return archive.endBlock();
}

namespace {

// A record of a class another subsystem owns, embedded as its own block. Until that class is registered
// the set-up keeps a block it cannot read as its bytes and writes it back unchanged, and writes an empty
// block where it holds none, so that the rest of the record stays readable and nothing is lost.
void IoEmbedded(Archive& archive, Persistent*& object, int32_t typeId)
{
    if (archive.isWriting()) {
        if (!object)
            object = GetTypeRegistry().create(typeId);
        if (object) {
            archive.ioObject(object);
        } else if (archive.beginWriteBlock(nullptr)) {
            archive.endBlock();
        }
        return;
    }
    Persistent* read = archive.readObjectOrKeep();
    if (!read)
        return;
    // A registered class other than the slot's is damage; of a class not known yet nothing can be told.
    if (read->typeId() != typeId && !dynamic_cast<KeptBlock*>(read)) {
        delete read;
        archive.failDamaged();
        return;
    }
    delete object;
    object = read;
}

// A list of records of other subsystems' classes: a count, then each as a block with its class id. Entries
// of classes not registered yet are kept as their bytes, in their places.
void IoRecordList(Archive& archive, DynPtrArray<Persistent>& list)
{
    int count = 0;
    if (archive.isWriting()) {
        for (Persistent* record : list)
            count += record != nullptr;
        archive.ioCount(count);
        for (Persistent* record : list)
            if (record)
                archive.writeObject(record);
        return;
    }
    list.deleteAllObjects();
    archive.ioCount(count);
    for (int i = 0; i < count && !archive.failed(); ++i)
        if (Persistent* record = archive.readObjectOrKeep())
            list.insertAt(record);
}

void IoCurrencies(Archive& archive, DynPtrArray<Currency>& list)
{
    int count = list.count();
    if (archive.isWriting()) {
        archive.ioCount(count);
        Currency blank;
        for (Currency* currency : list)
            archive.writeObject(currency ? currency : &blank);
        return;
    }
    list.deleteAllObjects();
    archive.ioCount(count);
    for (int i = 0; i < count && !archive.failed(); ++i)
        if (Currency* currency = archive.readObjectAs<Currency>())
            list.insertAt(currency);
}

void IoIntList(Archive& archive, CursorList<int32_t>& list)
{
    int count = list.count();
    if (archive.isWriting()) {
        archive.ioCount(count, 4);
        for (int32_t value : list)
            archive.ioInt(value);
        return;
    }
    list.clear();
    archive.ioCount(count, 4);
    for (int i = 0; i < count && !archive.failed(); ++i) {
        int32_t value = 0;
        archive.ioInt(value);
        list.insertAt(value);
    }
}

}  // namespace

Setup::Setup()
{
    reset();
}

Setup::~Setup()
{
    freeOwned();
}

void Setup::freeOwned()
{
    layerAliases.deleteAllObjects();
    currencies.deleteAllObjects();
    datedRecords.deleteAllObjects();
    for (Persistent** owned :
         {&editorShapeSettings, &bridgeSettings, &chainSettings, &itemFieldDefinitions, &headerFieldDefinitions}) {
        delete *owned;
        *owned = nullptr;
    }
}

void Setup::reset()
{
    freeOwned();
    unitSystem = 0;
    displayDecimals = 0;
    secondaryDecimals = 0;
    reportOption2590 = 0;
    option2592 = 0;
    currentLead = 0;
    defaultLayer.free();
    machineName.free();
    matchMode = 0;
    autoSave = 1;
    defaultCompensation = 1;
    printOption2975 = 0;
    reportOption2976 = 1;
    defaultLayerAlt.free();
    defaultLayerKind2.free();
    reportOption3076 = 0;
    folderOption3093 = 0;
    printOption3095 = 0;
    detailWindowOption = 0;
    printChoice = 0;
    defaultLayerKind1.free();
    dxfImportOption2 = 0;
    dxfImportOption3 = 0;
    currentLayerAlias = 0;
    printOption3214 = 0;
    dxfImportOption1 = 1;
    companyAddress.clear();
    printFont.assign("Courier New");
    autoSaveInterval = 0;

    geometryTolerance = 0.0;
    extraValue1 = 0.0;
    checkTolerance = 0.0;
    checkGaps = 0;
    importOption = 0;
    editorRulersA = 0;
    overlapDistance = 25.0;
    printAfterNc = 0;
    editorDisplayFlagA = 0;
    editorChoice1 = 0;
    editorChoice2 = 10;
    editorLastInput.free();
    editorStep = 100;
    editorOffsets = 1;
    editorRepeats = 1;
    editorPreselects = 0;
    editorRulersB = 0;
    editorValue1 = 0.0;
    editorValue2 = 0.0;
    editorSetting1 = editorSetting2 = editorSetting3 = editorSetting4 = 0;
    editorDisplayFlagB = 1;
    requestOption3366 = 0;

    editorDefaults.reset();

    itemDefaultFlags.reset();
    intList.clear();
    compactArchiveJobs = 0;
    editorOption3331 = 0;
    defaultCurrency = 0;
    switches.reset();

    // The embedded records of other subsystems start as their classes construct them, once registered.
    TypeRegistry& registry = GetTypeRegistry();
    editorShapeSettings = registry.create(EditorShapeSettingsId);
    bridgeSettings = registry.create(BridgeSettingsId);
    chainSettings = registry.create(ChainSettingsId);
    itemFieldDefinitions = registry.create(FieldDefinitionsId);
    headerFieldDefinitions = registry.create(FieldDefinitionsId);
}

int Setup::io(Archive& archive)
{
    bool reading = archive.isReading();
    if (reading)
        reset();
    // Older fields: an unused number and the company's name and address lines before the address record.
    int32_t olderNumber = 0;
    String olderName;
    String olderLines;

    archive.ioInt(unitSystem);
    archive.ioInt(displayDecimals);
    archive.ioInt(secondaryDecimals);
    archive.ioInt(reportOption2590);
    archive.ioInt(option2592);
    archive.ioInt(currentLead);
    archive.ioString(defaultLayer);
    archive.ioString(machineName);
    archive.ioInt(matchMode);
    archive.ioInt(olderNumber);
    archive.ioString(olderName);
    archive.ioString(olderLines);
    archive.ioInt(autoSave);
    archive.ioInt(defaultCompensation);
    archive.ioInt(printOption2975);
    archive.ioInt(reportOption2976);
    archive.ioString(defaultLayerAlt);
    archive.ioString(defaultLayerKind2);
    archive.ioInt(reportOption3076);
    archive.ioInt(folderOption3093);
    archive.ioInt(printOption3095);
    archive.ioInt(detailWindowOption);
    archive.ioInt(printChoice);
    archive.ioString(defaultLayerKind1);
    archive.ioInt(dxfImportOption2);
    archive.ioInt(dxfImportOption3);
    IoRecordList(archive, layerAliases);
    archive.ioInt(currentLayerAlias);
    archive.ioInt(printOption3214);
    archive.ioInt(dxfImportOption1);
    archive.ioObject(&companyAddress);
    archive.ioString(printFont);
    archive.ioInt(autoSaveInterval);
    archive.endFixedPart();

    archive.ioDouble(geometryTolerance);
    archive.ioDouble(extraValue1);
    archive.ioDouble(checkTolerance);
    archive.ioInt(checkGaps);
    archive.ioInt(importOption);
    archive.ioInt(editorRulersA);
    archive.ioDouble(overlapDistance);
    archive.ioInt(printAfterNc);
    archive.ioInt(editorDisplayFlagA);
    archive.ioInt(editorChoice1);
    archive.ioInt(editorChoice2);
    archive.ioString(editorLastInput);
    archive.ioInt(editorStep);
    archive.ioInt(editorOffsets);
    archive.ioInt(editorRepeats);
    archive.ioInt(editorPreselects);
    IoEmbedded(archive, editorShapeSettings, EditorShapeSettingsId);
    archive.ioInt(editorRulersB);
    archive.ioDouble(editorValue1);
    archive.ioDouble(editorValue2);
    archive.ioInt(editorSetting1);
    archive.ioInt(editorSetting2);
    archive.ioInt(editorSetting3);
    archive.ioInt(editorSetting4);
    archive.ioInt(editorDisplayFlagB);
    archive.ioInt(requestOption3366);
    archive.endFixedPart();

    archive.ioObject(&editorDefaults);
    archive.endFixedPart();

    IoEmbedded(archive, bridgeSettings, BridgeSettingsId);
    IoEmbedded(archive, chainSettings, ChainSettingsId);
    archive.ioObject(&itemDefaultFlags);
    IoIntList(archive, intList);
    archive.ioInt(compactArchiveJobs);
    IoEmbedded(archive, itemFieldDefinitions, FieldDefinitionsId);
    IoEmbedded(archive, headerFieldDefinitions, FieldDefinitionsId);
    archive.ioInt(editorOption3331);
    IoCurrencies(archive, currencies);
    archive.ioInt(defaultCurrency);
    IoRecordList(archive, datedRecords);
    archive.endFixedPart();

    switches.io(archive);

    if (reading) {
        if (!olderName.isEmpty()) {
            companyAddress.name = olderName;
            companyAddress.postalAddress = olderLines;
        }
        settleValues();
    }
    return archive.endBlock();
}

void Setup::settleValues()
{
    Units current = CurrentUnits();
    geometryTolerance = std::max(geometryTolerance, current.tolerance());
    checkTolerance = std::max(checkTolerance, std::max(10.0 * current.tolerance(), geometryTolerance));
    if (printFont.isEmpty())
        printFont.assign("Courier New");
    ensureCurrencies();
}

int Setup::load(int reportMissing)
{
    String path = DatabaseFilePath(FileName);
    UseLegacyFileName(path, ".INF");
    // A damaged file is told and noted, so that the next save sets it aside instead of writing over it;
    // what was half read of it goes.
    const TableFileState state = ReadTableFile(*this, path.c_str(), FileType, nullptr, reportMissing);
    const int read = state == TableFileRead;
    if (state == TableFileDamaged)
        reset();
    // Without a file the built-in values stand; they were 0 tolerances until a save and a load.
    if (!read)
        settleValues();
    if (companyAddress.name.isEmpty() && companyAddress.postalAddress.isEmpty())
        importRs232();
    return read;
}

int Setup::save()
{
    return WriteTableFile(*this, DatabaseFilePath(FileName).c_str(), FileType);
}

int Setup::ensureCurrencies()
{
    if (currencies.isEmpty()) {
        for (int i = 0; i < CurrencyCount; ++i)
            currencies.insertAt(new Currency);
        Currency& base = *currencies.at(0);
        Dictionary& dictionary = TheDictionary();
        base.name.assign(dictionary.text(1604));
        base.prefix.assign(dictionary.text(2196));
        // The symbols as code page 1252 holds them: the pound and euro signs.
        if (base.prefix.equalsNoCase("\xA3"))
            base.code.assign("GBP");
        else if (base.prefix.equalsNoCase("$"))
            base.code.assign("USD");
        else if (base.prefix.equalsNoCase("\x80"))
            base.code.assign("EUR");
    }
    // An index equal to the count names no currency either.
    if (defaultCurrency < 0 || defaultCurrency >= currencies.count())
        defaultCurrency = 0;
    return defaultCurrency;
}

namespace {

// A counted text of the older communications file: a length byte and at most 30 characters.
String CountedText(const unsigned char* record, int offset)
{
    int n = std::min<int>(record[offset], 30);
    String text;
    for (int i = 0; i < n && record[offset + 1 + i] != 0; ++i)
        text.appendChar(char(record[offset + 1 + i]));
    text.trim(0);
    return text;
}

}  // namespace

int Setup::importRs232()
{
    File file(DatabaseFilePath("RS232.INF"));
    if (!file.open(FileRead))
        return 0;
    unsigned char record[144];
    if (file.read(record, sizeof record) != int(sizeof record))
        return 0;
    companyAddress.name = CountedText(record, 20);
    String lines = CountedText(record, 51);
    for (int offset : {82, 113}) {
        String more = CountedText(record, offset);
        if (!more.isEmpty()) {
            lines.appendChar('\n');
            lines.appendString(more);
        }
    }
    companyAddress.postalAddress = lines;
    return 1;
}
