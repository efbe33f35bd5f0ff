/*
 * Names the text resource ids that the sharing client passes to GetResText; a value must match its
 * entry in the string table, or another message is shown.
 */
#pragma once

// Texts of the sharing client (resources/src/cloud.strings.tsv).
enum CloudText : int {
    kTextNoConnection = 8683,
    kTextOffline = 8736,
    kTextLoginFailed = 8740,
    kTextReceiving = 8761,
    kTextNotLoggedIn = 8780,
    kTextNotConfigured = 9205,
    kTextUnreadableRecipe = 9231,
    kTextNoAnswer = 9760,
    kTextNotVerified = 9761,
    kTextUnreadableReply = 9762,
    kTextRefused = 9763,
    kTextAskRemove = 9764,
    kTextViewCaption = 9350,
    kTextViewOffline = 9351,
    kTextCancelled = 9354,
    kTextShareFailed = 9355,
    kTextTooLarge = 9358,
    kTextAnswerUnreadable = 9621,
};
