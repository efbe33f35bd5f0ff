#pragma once

class KCommand;
class ZYDocument;
class wxUpdateUIEvent;

// What the document does with a command no window took, and whether a
// command is enabled. The document stays headless: the shell installs the
// router that opens views and dialogs; tests install a recording one.
class ZYCommandRouter {
public:
    virtual ~ZYCommandRouter() = default;
    // True when the router took the command; it owns the command then.
    virtual bool ProcessCommand(ZYDocument& document, KCommand& command) = 0;
    // Sets the event's enabled (and checked) state; true when it decided.
    virtual bool OnUpdateCommand(ZYDocument& document, KCommand& command, wxUpdateUIEvent& event) = 0;
};
