#pragma once

class wxWebView;

// The web view reads a page that declares no charset (a plain-text report)
// as UTF-8, the encoding every report file is written in, instead of the
// engine's Latin-1 default.
void VReadUndeclaredAsUtf8(wxWebView& view);
