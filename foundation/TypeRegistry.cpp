#include "foundation/TypeRegistry.h"

#include "foundation/Dictionary.h"

TypeRegistry::~TypeRegistry()
{
    clear();
}

void TypeRegistry::add(TypeFactory factory, int32_t typeId)
{
    head = new Registration{typeId, factory, head};
}

bool TypeRegistry::contains(int32_t typeId) const
{
    for (const Registration* r = head; r; r = r->next)
        if (r->typeId == typeId)
            return true;
    return false;
}

Persistent* TypeRegistry::create(int32_t typeId) const
{
    for (const Registration* r = head; r; r = r->next)
        if (r->typeId == typeId)
            return r->factory ? r->factory(typeId) : nullptr;
    return nullptr;
}

void TypeRegistry::clear()
{
    while (head) {
        Registration* next = head->next;
        delete head;
        head = next;
    }
}

int TypeRegistry::count() const
{
    int n = 0;
    for (const Registration* r = head; r; r = r->next)
        ++n;
    return n;
}

TypeRegistry& GetTypeRegistry()
{
    static TypeRegistry registry;
    return registry;
}

void RegisterFrameworkTypes()
{
    RegisterType<DictionaryEntry>(DictionaryEntry::TypeId);
    RegisterType<Dictionary>(Dictionary::TypeId);
    RegisterType<DictionaryGroup>(DictionaryGroup::TypeId);
}
