#pragma once

#include <map>
#include <memory>

#include <wx/string.h>

#include "Zymora2/document/commands/ZYCommandRouter.h"

class KCommand;
class KDb;
class VView;
class ZYDocument;
class ZYFrame;

// The commands no window took: one row per command id of the program. A row
// with a handler opens a view or dialog, submits a data command or calls
// the service that does the work; a row without one belongs to a later part
// of the program and is neither taken nor enabled. The same object answers
// the update queries (ZYCommandState.cpp).
class ZYRouter : public ZYCommandRouter {
public:
    // The command is the router's while the handler runs: it is deleted
    // afterwards unless the handler passed it on (released). A handler that
    // does not take the command must leave it held.
    using Handler = bool (*)(ZYRouter& router, std::unique_ptr<KCommand>& command);

    explicit ZYRouter(ZYDocument& document);

    bool ProcessCommand(ZYDocument& document, KCommand& command) override;
    bool OnUpdateCommand(ZYDocument& document, KCommand& command, wxUpdateUIEvent& event) override;

    // Whether the id has a row, and whether that row has work yet.
    bool HasRow(int id) const { return rows_.count(id) != 0; }
    bool IsBuilt(int id) const;

    ZYDocument& GetDocument() const { return document_; }
    // The command's database, else the document's first (written back).
    KDb* CommandDb(KCommand& command) const;
    // The command's view when it is open, else null.
    VView* OpenView(const KCommand& command) const;
    // The command's top-level window when it is a main window, else null.
    static ZYFrame* GetCommandFrame(const KCommand& command);
    // The command's main window, else the document's.
    ZYFrame* FrameFor(const KCommand& command) const;
    // Submits; the document owns the command when it ran.
    bool Submit(std::unique_ptr<KCommand>& command);
    // The resource's short name of the id: the title of its menus.
    static wxString ShortName(int id);

private:
    void Add(int id, Handler handler);
    void AddRange(int first, int last, Handler handler);
    // The rows of each command group, in the files of their groups.
    void AddViewRows();
    void AddEditRows();
    void AddAnswerRows();
    void AddStockRows();
    void AddRecipeRows();
    void AddFileRows();

    ZYDocument& document_;
    std::map<int, Handler> rows_;
};

// Makes the router the document's and opens the lists of files it reads.
void InstallCommandRouter(ZYDocument& document);
