#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "StandInServer.h"

// The recipe-sharing service in place of the real one, on a stand-in
// server: accounts with their shared recipes, and the scripts "/Login.php",
// "/GetRecipes.php" and "/GetRecipe.php" answering form POSTs of "uname",
// "password" and "id" in the service's plain-text lines (LF ends); the
// account's uploads, edits under a lock, deletions, the private flag and
// replacements; and the anonymous search of public recipes and their
// download (SharingStandInShare.cpp). A path scripted on the server answers
// as scripted instead.
class SharingStandIn {
public:
    static constexpr int kDefaultQuota = 250;

    // One shared recipe: the values of its listed fields by their form key
    // (the keys of ListedKeys; a key not given is sent empty) and the recipe
    // as a native XML list.
    struct Recipe {
        int id = 0;
        std::string stamp;  // empty: the stand-in stamps it
        std::map<std::string, std::string> values;
        std::string xml;
        std::string lockHolder;  // the user editing it, or none
    };

    explicit SharingStandIn(StandInServer& server);

    void AddAccount(const std::string& user, const std::string& password, int quota = kDefaultQuota);
    // Shares the recipe in the account (replacing one of its id); answers its id.
    int Share(const std::string& user, Recipe recipe);
    // Shares a public recipe of that name and brewing type ("2": all grain).
    int SharePublic(const std::string& user, const std::string& name, const std::string& type = "2");
    // A new stamp for a shared recipe, as an edit on the service gives it.
    void Touch(const std::string& user, int id);
    // A minimal native list of one recipe of that name, which the program reads.
    static std::string RecipeXml(const std::string& name);
    // The form keys of a listed recipe's lines after its id, in order.
    static const std::vector<std::string>& ListedKeys();
    // The account's shared recipes as they are now.
    std::vector<Recipe> Recipes(const std::string& user);

private:
    struct Account {
        std::string password;
        int quota = kDefaultQuota;
        std::vector<Recipe> recipes;
    };

    using Form = std::map<std::string, std::string>;

    bool Handle(const std::string& path, const std::string& body, std::string& reply);
    // The account's requests beyond the list: false for a path of none.
    bool HandleShared(Account& account, const std::string& path, const Form& form, std::string& reply);
    // The anonymous search and download: false for a path of neither.
    bool HandlePublic(const std::string& path, const Form& form, std::string& reply);
    Recipe* Find(Account& account, const Form& form, const char* key = "id");
    // A recipe's id line and listed lines, as the list and the search send them.
    static std::string RecordLines(const Recipe& recipe);
    // A stored text on one line of a reply.
    static std::string OneLine(std::string text);
    // The account the form's credentials open; none when they do not.
    Account* LogIn(const Form& form);
    std::string NewStamp();

    std::mutex mutex_;  // the members below
    std::map<std::string, Account> accounts_;
    int nextId_ = 1000;
    int stampCount_ = 0;
};
