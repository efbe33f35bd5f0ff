/*
 * Seals and opens short texts with one key that is read from its file on first use and then kept
 * in memory. Seal and Open both ask Key() for the key's state; Seal answers a missing or damaged
 * file by making a new key, while Open never writes one. A step that fails leaves its message in
 * problem_, and the public method passes it on through Report with the consequence. The const
 * methods change shared mutable members without a lock, so one box serves one thread at a time.
 */
#include "VLib/core/store/VSecretBox.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/filename.h>

#include "VLib/core/resources/VTranslate.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/store/VPaths.h"
#include "VLib/core/store/VSafeFiles.h"
#include "VLib/core/xml/VBase64.h"

namespace {

// Open cuts this prefix off by its length, and texts already stored begin with it: under another
// marker they would count as Damaged.
const wxString kSealedMarker = "sealed:";
constexpr int kKeyFileMode = 0600;

bool SodiumReady() {
    // sodium_init gives 0 at first, 1 when already done and -1 on failure; the static keeps the
    // answer, so a failure also stands for the rest of the run.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

wxString SystemText(int error) { return wxString(std::strerror(error), wxConvLocal); }

// Closes the descriptor when it goes.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor() {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return descriptor_; }

private:
    int descriptor_;
};

}  // namespace

static_assert(crypto_secretbox_KEYBYTES == 32, "the key file holds a key of this size");

VSecretBox::~VSecretBox() { sodium_memzero(key_.data(), key_.size()); }

bool VSecretBox::IsSealed(const wxString& text) { return text.StartsWith(kSealedMarker); }

VSecretBox::KeyState VSecretBox::Key() const {
    // Only Unread leads to a read, so a key file that appears or is repaired later goes unseen by
    // this box.
    if (state_ == KeyState::Unread)
        state_ = ReadKey();
    return state_;
}

// The mode is checked and tightened on the open file itself, so that what is
// checked is what is read.
VSecretBox::KeyState VSecretBox::ReadKey() const {
    const Descriptor file(::open(keyPath_.fn_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) {
        const int error = errno;
        if (error == ENOENT) {
            problem_ = wxString::Format(VTranslate("The key file \"%s\" that protects the saved passwords is missing."),
                                        keyPath_);
            return KeyState::Missing;
        }
        problem_ =
            wxString::Format(VTranslate("The key file \"%s\" that protects the saved passwords cannot be read: %s."),
                             keyPath_, SystemText(error));
        return KeyState::Unusable;
    }
    struct stat status {};
    // open also succeeds on a folder, hence the type test. Any size but 32 bytes counts as
    // Damaged, which lets Seal replace the file; Unusable does not.
    if (::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size != kKeySize) {
        problem_ =
            wxString::Format(VTranslate("The key file \"%s\" that protects the saved passwords is damaged."), keyPath_);
        return KeyState::Damaged;
    }
    // The mask takes the group and other bits: 0644 leaves 044 and is tightened, 0600 leaves 0 and
    // passes.
    if ((status.st_mode & 077) != 0) {
        if (::fchmod(file.Get(), kKeyFileMode) != 0) {
            const int error = errno;
            problem_ =
                wxString::Format(VTranslate("The key file \"%s\" that protects the saved passwords can be read by "
                                            "other users, and its permissions cannot be changed (%s): it is "
                                            "not used."),
                                 keyPath_, SystemText(error));
            return KeyState::Unusable;
        }
        // The key stays in use here, so this goes out directly and leaves reported_ free for a
        // failure.
        VLibError(wxString::Format(VTranslate("The key file \"%s\" that protects the saved passwords could be read by "
                                              "other users. It is now readable by you alone."),
                                   keyPath_),
                  VTranslate("Change the passwords if others may have read it."));
    }
    size_t done = 0;
    while (done < key_.size()) {
        const ssize_t count = ::read(file.Get(), key_.data() + done, key_.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        // A count of 0 means the file ended before 32 bytes, having shrunk since fstat; errno says
        // nothing then, so EIO stands in.
        if (count <= 0) {
            const int error = count < 0 ? errno : EIO;
            problem_ = wxString::Format(
                VTranslate("The key file \"%s\" that protects the saved passwords cannot be read: %s."), keyPath_,
                SystemText(error));
            return KeyState::Unusable;
        }
        done += static_cast<size_t>(count);
    }
    return KeyState::Ready;
}

bool VSecretBox::MakeKey() const {
    crypto_secretbox_keygen(key_.data());
    std::string bytes(reinterpret_cast<const char*>(key_.data()), key_.size());
    wxString reason;
    if (!VPaths::EnsureFolder(wxFileName(keyPath_).GetPath()))
        reason = SystemText(errno);
    else if (!VSafeFiles::WriteWholeFile(keyPath_, bytes, kKeyFileMode))
        reason = VSafeFiles::LastFailure().reason;
    sodium_memzero(bytes.data(), bytes.size());
    if (reason.empty()) {
        state_ = KeyState::Ready;
        return true;
    }
    // A key that never reached the disk must not seal anything, since no later run could open the
    // text.
    sodium_memzero(key_.data(), key_.size());
    problem_ = wxString::Format(VTranslate("The key file \"%s\" that protects the saved passwords cannot be made: %s."),
                                keyPath_, reason);
    state_ = KeyState::Unusable;
    return false;
}

void VSecretBox::Report(const wxString& consequence) const {
    if (reported_)
        return;
    reported_ = true;
    VLibError(problem_, consequence);
}

bool VSecretBox::Seal(const wxString& clear, wxString& sealed) const {
    sealed.clear();
    if (!SodiumReady())
        return false;
    switch (Key()) {
    case KeyState::Ready:
        break;
    case KeyState::Damaged: {
        // The damaged key opens nothing: a new one takes its place.
        const wxString damaged = problem_;
        // MakeKey overwrites problem_ when it fails, which is why the damage message was copied
        // first.
        if (!MakeKey()) {
            Report(VTranslate("The passwords are not saved."));
            return false;
        }
        VLibError(damaged,
                  VTranslate("A new key replaces it: passwords saved with the old key must be entered again."));
        break;
    }
    case KeyState::Missing:
        if (!MakeKey()) {
            Report(VTranslate("The passwords are not saved."));
            return false;
        }
        break;
    // An unusable file may still hold the right key, so it is not overwritten.
    default:
        Report(VTranslate("The passwords are not saved."));
        return false;
    }
    const wxScopedCharBuffer message = clear.utf8_str();
    // The box is nonce, authentication tag, then ciphertext as long as the UTF-8 message: 24 + 16
    // + 8 = 48 bytes for an eight-letter ASCII password.
    std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.length());
    unsigned char* nonce = box.data();
    // The nonce must not repeat under one key; a fresh random one also makes equal passwords seal
    // differently.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(message.data()),
                          message.length(), nonce, key_.data());
    wxString text;
    if (!VBase64Encode(box.data(), static_cast<int>(box.size()), text))
        return false;
    sealed = kSealedMarker + text;
    return true;
}

VSecretBox::OpenResult VSecretBox::Open(const wxString& sealed, wxString& clear) const {
    clear.clear();
    const wxString text = sealed.Mid(kSealedMarker.length());
    if (!SodiumReady() || !IsSealed(sealed) || !VBase64IsWellFormed(text))
        return OpenResult::Damaged;
    int length = 0;
    const auto box = VBase64Decode(text, length);
    constexpr int kOverhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // Without this test a length of 30 would make the message size below negative. Exactly 40
    // passes and can open as the empty text.
    if (length < kOverhead)
        return OpenResult::Damaged;
    // Asked for only after the form checks, so a malformed text neither reads the key file nor
    // reports on it.
    if (Key() != KeyState::Ready) {
        Report(VTranslate("The saved passwords read as empty."));
        return OpenResult::NoKey;
    }
    std::vector<unsigned char> message(length - kOverhead);
    const unsigned char* nonce = box.get();
    if (crypto_secretbox_open_easy(message.data(), nonce + crypto_secretbox_NONCEBYTES,
                                   length - crypto_secretbox_NONCEBYTES, nonce, key_.data()) != 0)
        return OpenResult::Damaged;
    clear = wxString::FromUTF8(reinterpret_cast<const char*>(message.data()), message.size());
    sodium_memzero(message.data(), message.size());
    return OpenResult::Opened;
}
