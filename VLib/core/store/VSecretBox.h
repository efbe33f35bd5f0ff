#pragma once

#include <array>

#include <wx/string.h>

// Protects short secrets (passwords) at rest: each is sealed (encrypted and
// authenticated, libsodium's secretbox) with a random key of the user's own,
// kept in a file that only the user may read (mode 0600), outside the folders
// where the sealed texts are stored.
//
// A box reads its key file once. What is wrong with the file is reported
// through the error sink, once per box: a missing key when a sealed text needs
// it, a damaged or unreadable one, and a key file that others may read, whose
// mode is tightened to 0600, or which is refused when that cannot be done.
class VSecretBox {
public:
    enum class OpenResult {
        Opened,
        NoKey,    // the key file is missing or cannot be used
        Damaged,  // not a sealed text, or sealed with another key, or altered
    };

    explicit VSecretBox(const wxString& keyPath) : keyPath_(keyPath) {}
    ~VSecretBox();
    VSecretBox(const VSecretBox&) = delete;
    VSecretBox& operator=(const VSecretBox&) = delete;

    // Whether the text has the form of a sealed text.
    static bool IsSealed(const wxString& text);

    // The sealed form of the clear text: a marker and Base64 text, different
    // for every call. Makes the key file when there is none, or in place of a
    // damaged one. False, leaving `sealed` empty, when no key could be had.
    bool Seal(const wxString& clear, wxString& sealed) const;
    // The clear text of a sealed text; `clear` is empty unless Opened.
    OpenResult Open(const wxString& sealed, wxString& clear) const;

private:
    enum class KeyState { Unread, Ready, Missing, Damaged, Unusable };
    static constexpr size_t kKeySize = 32;

    KeyState Key() const;
    KeyState ReadKey() const;
    bool MakeKey() const;
    // Reports the key file's problem with what it means for the caller, once.
    void Report(const wxString& consequence) const;

    wxString keyPath_;
    mutable KeyState state_ = KeyState::Unread;
    mutable std::array<unsigned char, kKeySize> key_{};
    mutable wxString problem_;
    mutable bool reported_ = false;
};
