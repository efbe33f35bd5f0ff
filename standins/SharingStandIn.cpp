/*
 * Answers form POSTs from accounts and recipes held in memory, as plain text whose first line
 * tells the outcome. A request goes from the handler set in the constructor to Handle, which
 * decodes the body, tries the paths that need no login, checks the credentials and then serves the
 * account. Share and Touch change the same recipes from outside a request. One mutex guards the
 * accounts and counters: the public methods that use them and Handle take it, while the private
 * helpers expect it to be held.
 */
#include "SharingStandIn.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include <httplib.h>

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Undoes form encoding: "a+b%41" gives "a bA", as 4 * 16 + 1 is 65. A percent sign without two hex
// digits after it stays as it is.
std::string Decode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Splits at the separators before decoding, so an encoded "%26" or "%3D" stays part of its key or
// value. A pair without an equals sign is dropped, and the last of several equal keys wins.
std::map<std::string, std::string> ParseForm(const std::string& body) {
    std::map<std::string, std::string> form;
    size_t start = 0;
    while (start < body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos)
            end = body.size();
        const std::string pair = body.substr(start, end - start);
        const size_t equals = pair.find('=');
        if (equals != std::string::npos)
            form[Decode(pair.substr(0, equals))] = Decode(pair.substr(equals + 1));
        start = end + 1;
    }
    return form;
}

std::string XmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

}  // namespace

std::string SharingStandIn::OneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    // Line ends inside the text became spaces above, so a value cannot shift the lines a reader
    // counts after it.
    return text + "\n";
}

// Gives a fixed 26 lines, the id and the 25 listed keys, since a missing value still takes an
// empty line. The stamp comes from its own field, even if the values hold one.
std::string SharingStandIn::RecordLines(const Recipe& recipe) {
    std::string lines = std::to_string(recipe.id) + "\n";
    for (const std::string& key : ListedKeys()) {
        const auto value = recipe.values.find(key);
        lines += OneLine(key == "stamp" ? recipe.stamp : value != recipe.values.end() ? value->second : "");
    }
    return lines;
}

std::vector<SharingStandIn::Recipe> SharingStandIn::Recipes(const std::string& user) {
    std::lock_guard<std::mutex> lock(mutex_);
    return accounts_[user].recipes;
}

SharingStandIn::SharingStandIn(StandInServer& server) {
    // The handler keeps a pointer to this object, which must therefore live as long as requests
    // can arrive. Returning false leaves the response untouched.
    server.SetFallback([this](const httplib::Request& request, httplib::Response& response) {
        std::string reply;
        if (request.method != "POST" || !Handle(request.path, request.body, reply))
            return false;
        response.set_content(reply, "text/plain");
        return true;
    });
}

const std::vector<std::string>& SharingStandIn::ListedKeys() {
    static const std::vector<std::string> keys = {"name",        "stamp",     "stylename",  "type",     "brewer",
                                                  "private",     "batchsize", "estog",      "estfg",    "ibu",
                                                  "color",       "mashname",  "styleguide", "stylenum", "fermentname",
                                                  "equipname",   "carbname",  "efficiency", "boilsize", "boiltime",
                                                  "tasterating", "abv",       "isfolder",   "folderid", "downloads"};
    return keys;
}

int SharingStandIn::SharePublic(const std::string& user, const std::string& name, const std::string& type) {
    Recipe recipe;
    recipe.values = {{"name", name}, {"type", type}, {"private", "0"}};
    recipe.xml = RecipeXml(name);
    return Share(user, recipe);
}

std::string SharingStandIn::RecipeXml(const std::string& name) {
    return "<Recipes><Data><Recipe><F_R_NAME>" + XmlEscaped(name) + "</F_R_NAME></Recipe></Data></Recipes>\n";
}

// For a user already known this sets the password and quota and keeps the recipes.
void SharingStandIn::AddAccount(const std::string& user, const std::string& password, int quota) {
    std::lock_guard<std::mutex> lock(mutex_);
    Account& account = accounts_[user];
    account.password = password;
    account.quota = quota;
}

// The caller must hold the mutex, as the counter is shared. The counter also keeps two stamps of
// the same second apart, which matters because StartEdit compares stamps to notice a change.
std::string SharingStandIn::NewStamp() {
    char text[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", std::gmtime(&now));
    return std::string(text) + "-" + std::to_string(++stampCount_);
}

// An id of 0 asks for the next free number, the first being 1001, and a stamp that is given is
// kept. The quota is not checked here, only for uploads by request.
int SharingStandIn::Share(const std::string& user, Recipe recipe) {
    std::lock_guard<std::mutex> lock(mutex_);
    Account& account = accounts_[user];
    if (recipe.id == 0)
        recipe.id = ++nextId_;
    if (recipe.stamp.empty())
        recipe.stamp = NewStamp();
    for (Recipe& shared : account.recipes) {
        if (shared.id == recipe.id) {
            shared = recipe;
            return recipe.id;
        }
    }
    account.recipes.push_back(recipe);
    return recipe.id;
}

// After this, a StartEdit that sends the earlier stamp is refused until the list is fetched again.
// An unknown id changes nothing.
void SharingStandIn::Touch(const std::string& user, int id) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Recipe& shared : accounts_[user].recipes)
        if (shared.id == id)
            shared.stamp = NewStamp();
}

SharingStandIn::Account* SharingStandIn::LogIn(const Form& form) {
    const auto user = form.find("uname");
    const auto password = form.find("password");
    if (user == form.end() || password == form.end())
        return nullptr;
    // Looks up with find because indexing would create an account for each unknown name. The
    // pointer handed back is for use under the caller's lock.
    const auto account = accounts_.find(user->second);
    return account != accounts_.end() && account->second.password == password->second ? &account->second : nullptr;
}

// False means the path is not served here; a refusal such as a failed login is still an answer and
// returns true with its text in the reply.
bool SharingStandIn::Handle(const std::string& path, const std::string& body, std::string& reply) {
    const Form form = ParseForm(body);
    // Held for the whole request, so pointers to accounts and recipes stay valid through the
    // helpers. The mutex is not recursive: nothing called from here may use Share, Touch or
    // Recipes.
    std::lock_guard<std::mutex> lock(mutex_);
    if (HandlePublic(path, form, reply))
        return true;
    static const std::vector<std::string> kAccountPaths = {
        "/Login.php",        "/GetRecipes.php", "/GetRecipe.php",     "/AddRecipe.php", "/EditRecipe.php",
        "/DeleteRecipe.php", "/SetPrivate.php", "/ReplaceRecipe.php", "/StartEdit.php", "/CancelEdit.php"};
    // Checked before the login, so that an unknown path is declined instead of answered with a
    // login failure.
    if (std::find(kAccountPaths.begin(), kAccountPaths.end(), path) == kAccountPaths.end())
        return false;
    Account* account = LogIn(form);
    if (!account) {
        reply = "Login Failed\n";
        return true;
    }
    if (HandleShared(*account, path, form, reply))
        return true;
    if (path == "/Login.php") {
        reply = "Success\n" + std::to_string(account->quota) + "\n";
        return true;
    }
    if (path == "/GetRecipes.php") {
        reply = "Success\n" + std::to_string(account->quota) + "\n";
        // Two lines for each recipe, id and stamp, enough to see which ones changed; GetRecipe
        // sends the rest.
        for (const Recipe& recipe : account->recipes)
            reply += std::to_string(recipe.id) + "\n" + OneLine(recipe.stamp);
        return true;
    }
    // Only GetRecipe gets this far: the other account paths have been answered above.
    const Recipe* recipe = Find(*account, form);
    reply = recipe ? "Success\n" + RecordLines(*recipe) + recipe->xml : "No such recipe\n";
    return true;
}
