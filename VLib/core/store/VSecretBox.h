#pragma once

#include <wx/string.h>

// Protects short secrets (passwords) at rest: each is sealed (encrypted and
// authenticated, libsodium's secretbox) with a random key of the user's own,
// kept in a file that only the user may read (mode 0600), outside the folders
// where the sealed texts are stored.
class VSecretBox {
public:
    enum class OpenResult {
        Opened,
        NoKey,    // the key file is missing or broken
        Damaged,  // not a sealed text, or sealed with another key, or altered
    };

    explicit VSecretBox(const wxString& keyPath) : keyPath_(keyPath) {}

    // Whether the text has the form of a sealed text.
    static bool IsSealed(const wxString& text);

    // The sealed form of the clear text: a marker and Base64 text, different
    // for every call. Makes the key file when there is none (or a broken one).
    // False, leaving `sealed` empty, when no key could be read or made.
    bool Seal(const wxString& clear, wxString& sealed) const;
    // The clear text of a sealed text; `clear` is empty unless Opened.
    OpenResult Open(const wxString& sealed, wxString& clear) const;

    const wxString& GetKeyPath() const { return keyPath_; }

private:
    wxString keyPath_;
};
