#pragma once

#include <vector>

class KSchema;

// The recipe fields that every page of the recipe editor exchanges with its
// controls, and whose computed values each update pass shows again.
const std::vector<int>& RecipeEditorFields();

// Attaches the editor's forms to the Recipe schema: the book and its seven
// pages, and the five recipe tool pages, with their hooks and commands; and
// the grain-bill form to the GrainAdj schema. Any other schema is left alone.
void RegisterRecipeEditorForms(KSchema& schema);

// Installs the registration above, so that the document attaches the editor's
// forms while it defines the recipe. Called before the document is made.
void InstallEditorWindows();
