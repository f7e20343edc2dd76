#include "foundation/TypeRegistry.h"

#include "foundation/Dictionary.h"

TypeRegistry::~TypeRegistry()
{
    clear();
}

void TypeRegistry::add(TypeFactory factory, int32_t typeId)
{
    factories[typeId] = factory;
    ++registrations;
}

bool TypeRegistry::contains(int32_t typeId) const
{
    return factories.count(typeId) != 0;
}

Persistent* TypeRegistry::create(int32_t typeId) const
{
    auto found = factories.find(typeId);
    if (found == factories.end() || !found->second)
        return nullptr;
    return found->second(typeId);
}

std::vector<int32_t> TypeRegistry::ids() const
{
    std::vector<int32_t> out;
    out.reserve(factories.size());
    for (const auto& entry : factories)
        out.push_back(entry.first);
    return out;
}

void TypeRegistry::clear()
{
    factories.clear();
    registrations = 0;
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
