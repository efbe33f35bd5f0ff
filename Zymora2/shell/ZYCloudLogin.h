#pragma once

class wxWindow;

// The login the sharing client asks for until the Options dialog's login
// page takes its place: "Cloud Login" with the service's user name and
// password, stored in the options when OK is pressed. True then.
bool ShowCloudLoginDialog(wxWindow* parent);
