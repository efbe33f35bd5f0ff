// The sharing stand-in's scripts beyond the list: what an account does to
// its shared recipes, and the anonymous search and download of public ones.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "SharingStandIn.h"

namespace {

// A size_t, so that the page arithmetic in HandlePublic stays in the type of the vector's size.
constexpr size_t kResultsPerPage = 25;

// The upload keys that are listed lines of a recipe as they are.
const char* const kUploadedKeys[] = {"name",     "isfolder",   "folderid",    "stylename",   "type",     "brewer",
                                     "private",  "batchsize",  "estog",       "estfg",       "ibu",      "color",
                                     "mashname", "styleguide", "stylenum",    "fermentname", "carbname", "efficiency",
                                     "boilsize", "boiltime",   "tasterating", "abv",         "equipname"};

// A missing key reads the same as an empty value. Unlike indexing, the lookup adds nothing to the
// map, and it serves both request forms and recipe values.
std::string Value(const std::map<std::string, std::string>& form, const std::string& key) {
    const auto found = form.find(key);
    return found != form.end() ? found->second : std::string();
}

std::string Lower(std::string text) {
    // Takes unsigned char because tolower is undefined for negative values, which bytes beyond
    // ASCII can be as plain char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// An empty term is found in every text, so a search without one matches all names.
bool Contains(const std::string& text, const std::string& term) {
    return Lower(text).find(Lower(term)) != std::string::npos;
}

// Replaces every uploaded field, so a key absent from the form ends up empty instead of keeping
// its old value. The download count is not among the keys and survives an edit.
void TakeUpload(SharingStandIn::Recipe& recipe, const std::map<std::string, std::string>& form) {
    for (const char* key : kUploadedKeys)
        recipe.values[key] = Value(form, key);
    recipe.xml = Value(form, "zymx");
}

}  // namespace

// Compares ids as text, so "01001" or a missing id finds nothing. The pointer leads into the
// account's vector and must not be used after a recipe is added or erased.
SharingStandIn::Recipe* SharingStandIn::Find(Account& account, const Form& form, const char* key) {
    const std::string id = Value(form, key);
    for (Recipe& recipe : account.recipes)
        if (std::to_string(recipe.id) == id)
            return &recipe;
    return nullptr;
}

// Expects the mutex held and the login done by Handle. False sends Handle on to its own paths.
bool SharingStandIn::HandleShared(Account& account, const std::string& path, const Form& form, std::string& reply) {
    const std::string user = Value(form, "uname");
    if (path == "/AddRecipe.php") {
        // A negative quota would turn into a huge number as size_t; raised to 0 first, it refuses
        // every upload.
        if (account.recipes.size() >= static_cast<size_t>(std::max(account.quota, 0))) {
            reply = "Quota exceeded\n";
            return true;
        }
        Recipe recipe;
        recipe.id = ++nextId_;
        recipe.stamp = NewStamp();
        TakeUpload(recipe, form);
        account.recipes.push_back(recipe);
        // The client needs this stamp too: it has to send it as "mtime" to start an edit.
        reply = "Success\n" + std::to_string(recipe.id) + "\n" + recipe.stamp + "\n";
        return true;
    }
    if (path != "/EditRecipe.php" && path != "/DeleteRecipe.php" && path != "/SetPrivate.php" &&
        path != "/ReplaceRecipe.php" && path != "/StartEdit.php" && path != "/CancelEdit.php")
        return false;
    // A lock is about the recipe, whoever shares it; the rest is the owner's.
    Recipe* recipe = Find(account, form);
    const bool lockRequest = path == "/StartEdit.php" || path == "/CancelEdit.php";
    // Runs only for a lock request whose recipe is not in the user's own account, and stops at the
    // first match.
    for (auto it = accounts_.begin(); lockRequest && !recipe && it != accounts_.end(); ++it)
        recipe = Find(it->second, form);
    if (!recipe) {
        reply = "No such recipe\n";
        return true;
    }
    // An unlocked recipe and one the user locked both pass, so an edit does not require a lock
    // first. SetPrivate and ReplaceRecipe go ahead despite another user's lock.
    const bool lockedByOther = !recipe->lockHolder.empty() && recipe->lockHolder != user;
    if (lockedByOther && (path == "/EditRecipe.php" || path == "/StartEdit.php" || path == "/DeleteRecipe.php")) {
        reply = "Recipe is locked\n";
        return true;
    }
    if (path == "/EditRecipe.php") {
        TakeUpload(*recipe, form);
        recipe->stamp = NewStamp();
        // The holder's saved edit ends the lock.
        recipe->lockHolder.clear();
        reply = "Success\n" + recipe->stamp + "\n";
    } else if (path == "/DeleteRecipe.php") {
        // The pointer's distance from the start of the vector is the index to erase. This holds
        // because only lock requests can find a recipe in another account. The pointer is dead
        // afterwards.
        account.recipes.erase(account.recipes.begin() + (recipe - account.recipes.data()));
        reply = "Success\n";
    } else if (path == "/SetPrivate.php") {
        std::string& flag = recipe->values["private"];
        // Anything but "0" turns into "0", so a recipe with an empty flag becomes public on the
        // first call.
        flag = flag == "0" ? "1" : "0";
        recipe->stamp = NewStamp();
        reply = "Success\n" + flag + "\n" + recipe->stamp + "\n";
    } else if (path == "/ReplaceRecipe.php") {
        // "id" names the recipe to overwrite and "id2" the one to copy from, both in the same
        // account. The target keeps its id and lock but takes over all values, the private flag
        // and download count included.
        const Recipe* source = Find(account, form, "id2");
        if (!source) {
            reply = "No such recipe\n";
            return true;
        }
        recipe->values = source->values;
        recipe->xml = source->xml;
        recipe->stamp = NewStamp();
        reply = "Success\n";
    } else if (path == "/StartEdit.php") {
        // Refuses a client whose copy is out of date. If the list gave one stamp and the recipe
        // was saved since, the stamps differ and no lock is set.
        if (Value(form, "mtime") != recipe->stamp) {
            reply = "The recipe was changed on the service: refresh the list first\n";
            return true;
        }
        recipe->lockHolder = user;
        reply = "Success\n";
    } else {
        // Another user's lock stays in place, though the reply is the same.
        if (!lockedByOther)
            recipe->lockHolder.clear();
        reply = "Success\n";
    }
    return true;
}

bool SharingStandIn::HandlePublic(const std::string& path, const Form& form, std::string& reply) {
    if (path != "/DSearch.php" && path != "/DGetRecipe.php")
        return false;
    // Pointers into the accounts, valid because the mutex is held and nothing below adds or
    // removes a recipe. Only a flag of exactly "0" counts as public.
    std::vector<Recipe*> found;
    for (auto& [user, account] : accounts_)
        for (Recipe& recipe : account.recipes)
            if (Value(recipe.values, "private") == "0")
                found.push_back(&recipe);
    if (path == "/DGetRecipe.php") {
        const std::string id = Value(form, "id");
        for (Recipe* recipe : found) {
            if (std::to_string(recipe->id) != id)
                continue;
            std::string& downloads = recipe->values["downloads"];
            // A missing count reads as 0, so the first download stores "1". The stamp stays, so
            // counting does not make a client's copy look changed.
            downloads = std::to_string(std::atoi(downloads.c_str()) + 1);
            reply = "Success\n" + recipe->xml;
            return true;
        }
        reply = "No such recipe\n";
        return true;
    }
    // No type ticked searches every type.
    const bool types[] = {Value(form, "extract") == "1", Value(form, "partial") == "1", Value(form, "allgrain") == "1"};
    const bool anyType = types[0] || types[1] || types[2];
    const std::string term = Value(form, "term");
    std::vector<Recipe*> matches;
    for (Recipe* recipe : found) {
        const int type = std::atoi(Value(recipe->values, "type").c_str());
        // The range test must come before the index into the three flags. A type outside 0 to 2 is
        // found only when no type is ticked, and an empty one reads as 0.
        if (anyType && (type < 0 || type > 2 || !types[type]))
            continue;
        if (Contains(Value(recipe->values, "name"), term) || Contains(Value(recipe->values, "stylename"), term))
            matches.push_back(recipe);
    }
    // Sort 1 by name, 2 by style, 3 by brewer; every other order newest first.
    const int sort = std::atoi(Value(form, "sort").c_str());
    const char* sortKey = sort == 1 ? "name" : sort == 2 ? "stylename" : sort == 3 ? "brewer" : nullptr;
    // Stable, so recipes with equal keys stay in the order of their user names, then of their
    // account, and pages do not shift between requests.
    std::stable_sort(matches.begin(), matches.end(), [sortKey](const Recipe* a, const Recipe* b) {
        return sortKey ? Lower(Value(a->values, sortKey)) < Lower(Value(b->values, sortKey)) : a->id > b->id;
    });
    // Pages count from 0, so page 2 starts at match 50. A negative or unreadable number gives the
    // first page.
    const size_t first = std::max(0, std::atoi(Value(form, "pageno").c_str())) * kResultsPerPage;
    // Tested first because the unsigned difference would wrap for a page past the end, which
    // instead comes out empty.
    const size_t left = first < matches.size() ? matches.size() - first : 0;
    // With 60 matches, page 0 has 60 left and sends the count 26 and "1"; page 2 has 10 left and
    // sends 10 and "0".
    const bool more = left > kResultsPerPage;
    // The count line holds one more than the page shows while pages follow.
    reply = "Success\n" + std::to_string(more ? kResultsPerPage + 1 : left) + "\n" + (more ? "1" : "0") + "\n";
    // Each match takes 28 lines: the 26 of its record and two more, the last of them empty.
    for (size_t i = first; i < first + std::min(left, kResultsPerPage); ++i)
        reply += RecordLines(*matches[i]) + OneLine("Unrated") + OneLine("");
    return true;
}
