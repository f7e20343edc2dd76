#include "layouts/LabelLayout.h"

#include "database/ReportField.h"
#include "database/TableRegistry.h"
#include "database/TextStyle.h"
#include "foundation/ArchiveLists.h"

namespace {
enum : int { LabelFileType = 1, PageFrameFileType = 2 };

// Left and right index the vertical guides, top and bottom the horizontal ones.
const DynPtrArray<LayoutGuide>& GuideList(const LabelLayout& layout, int edge)
{
    return edge == EdgeLeft || edge == EdgeRight ? layout.verticalGuides : layout.horizontalGuides;
}

}

int LayoutGuide::io(Archive& archive)
{
    archive.ioDouble(position);
    return archive.endBlock();
}

LayoutCell::~LayoutCell()
{
    delete element;
}

int LayoutCell::io(Archive& archive)
{
    for (int edge = 0; edge < 4; ++edge) {
        archive.ioInt(marks[edge]);
        archive.ioInt(indices[edge]);
    }
    archive.endFixedPart();
    archive.ioInt(fieldId);
    int32_t hasElement = element ? 1 : 0;
    archive.ioInt(hasElement);
    if (archive.isWriting()) {
        if (element)
            archive.writeObject(element);
        return archive.endBlock();
    }
    delete element;
    element = nullptr;
    if (hasElement == 1) {
        // An element class this program does not know is skipped; the cell makes its own on resolving.
        Persistent* read = archive.readObjectOrSkip();
        element = dynamic_cast<TextStyle*>(read);
        if (read && !element) {
            delete read;
            archive.failDamaged();
        }
    }
    return archive.endBlock();
}

void LayoutCell::findIndices(const LabelLayout& layout)
{
    for (int edge = 0; edge < 4; ++edge)
        indices[edge] = guides[edge] ? GuideList(layout, edge).indexOf(guides[edge]) : -1;
}

void LayoutCell::resolveGuides(const LabelLayout& layout)
{
    for (int edge = 0; edge < 4; ++edge) {
        LayoutGuide* guide = GuideList(layout, edge).at(indices[edge]);
        guides[edge] = guide ? guide : layout.defaultGuide(edge);
    }
    makeElement(nullptr);
}

void LayoutCell::makeElement(const TextStyle* style)
{
    ReportField* field = fieldId > 0 ? GetTableRegistry().find(fieldId) : nullptr;
    if (!field) {
        delete element;
        element = nullptr;
        return;
    }
    TextStyle* made = field->makeElement();
    if (!element)
        element = made;
    else if (made && made->kind != element->kind) {
        made->assign(*element);
        delete element;
        element = made;
    } else
        delete made;
    if (element && style)
        element->assign(*style);
}

LabelLayout::LabelLayout()
    : defaults{new LayoutGuide(0), new LayoutGuide(0), new LayoutGuide(100), new LayoutGuide(100)}
{
}

LabelLayout::~LabelLayout()
{
    clear();
    for (LayoutGuide* guide : defaults)
        delete guide;
}

void LabelLayout::clear()
{
    cells.deleteAllObjects();
    horizontalGuides.deleteAllObjects();
    verticalGuides.deleteAllObjects();
}

int LabelLayout::io(Archive& archive)
{
    // Stored indices always match the lists as they are now.
    if (archive.isWriting())
        for (LayoutCell* cell : cells)
            cell->findIndices(*this);
    IoObjectList(archive, horizontalGuides);
    IoObjectList(archive, verticalGuides);
    IoObjectList(archive, cells);
    if (archive.isReading())
        for (LayoutCell* cell : cells)
            cell->resolveGuides(*this);
    return archive.endBlock();
}

LabelLayout& LabelLayout::assign(const LabelLayout& other)
{
    if (&other == this)
        return *this;
    clear();
    for (const LayoutGuide* guide : other.horizontalGuides)
        horizontalGuides.insertAt(new LayoutGuide(guide->position));
    for (const LayoutGuide* guide : other.verticalGuides)
        verticalGuides.insertAt(new LayoutGuide(guide->position));
    for (LayoutCell* source : other.cells) {
        source->findIndices(other);
        auto* cell = new LayoutCell();
        cell->fieldId = source->fieldId;
        cell->element = source->element ? source->element->clone() : nullptr;
        for (int edge = 0; edge < 4; ++edge) {
            cell->marks[edge] = source->marks[edge];
            cell->indices[edge] = source->indices[edge];
        }
        cell->resolveGuides(*this);
        cells.insertAt(cell);
    }
    return *this;
}

LabelLayout* LabelLayout::clone() const
{
    auto* copy = new LabelLayout();
    copy->assign(*this);
    return copy;
}

int LabelLayout::load(const char* path)
{
    Archive in(path, ArchiveRead, LabelFileType, ArchiveEndOfFile);
    if (in.error() != 0) {
        clear();
        return 0;
    }
    int done = in.ioObject(this);
    return done && in.error() == 0 ? 1 : 0;
}

int LabelLayout::save(const char* path)
{
    Archive out(path, ArchiveWrite, LabelFileType);
    out.ioObject(this);
    return out.close() && out.error() == 0 ? 1 : 0;
}

int HeaderFooterLayout::io(Archive& archive)
{
    archive.ioObject(&header);
    archive.ioInt(headerHeight);
    archive.endFixedPart();
    archive.ioObject(&footer);
    archive.ioInt(footerHeight);
    return archive.endBlock();
}

void HeaderFooterLayout::clear()
{
    header.clear();
    footer.clear();
    headerHeight = 8;
    footerHeight = 0;
}

void HeaderFooterLayout::assign(const HeaderFooterLayout& other)
{
    header.assign(other.header);
    footer.assign(other.footer);
    headerHeight = other.headerHeight;
    footerHeight = other.footerHeight;
}

int HeaderFooterLayout::load(const char* path, bool reportErrors)
{
    int mask = reportErrors ? (ArchiveWrongFileType | ArchiveEndOfFile) : ArchiveIgnoreAll;
    {
        Archive in(path, ArchiveRead, PageFrameFileType, mask);
        if (in.errorBits() != ArchiveWrongFileType) {
            in.ioObject(this);
            return reportErrors ? (in.error() == 0 ? 1 : 0) : 1;
        }
    }
    clear();
    return header.load(path);
}

int HeaderFooterLayout::save(const char* path)
{
    Archive out(path, ArchiveWrite, PageFrameFileType);
    out.ioObject(this);
    return out.close() && out.error() == 0 ? 1 : 0;
}
