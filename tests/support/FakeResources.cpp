/*
 * Answers resource-text lookups from a map, through a lambda installed as the provider.
 */
#include "support/FakeResources.h"

FakeResources::FakeResources(Table texts) : texts_(std::move(texts)) {
    VResourceProvider provider;
    // Reads the live table, so later Set calls show; an absent pair gives empty text.
    provider.text = [this](int resId, int column) {
        auto found = texts_.find({resId, column});
        return found == texts_.end() ? wxString() : found->second;
    };
    previous_ = VSetResourceProvider(std::move(provider));
}

FakeResources::~FakeResources() { VSetResourceProvider(std::move(previous_)); }
