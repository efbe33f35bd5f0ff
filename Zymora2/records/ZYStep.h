#pragma once

// The Step schema (7486). Declared for completeness and registered with no
// document: no table, list, view or file of steps exists, and nothing reads
// these fields, so their meaning goes no further than their kinds.

class KDb;

enum StepField : int {
    STEP_TEXT = 7346,
    STEP_CHECK_A = 7347,
    STEP_CHECK_B = 7348,
    STEP_NUMBER_A = 7349,
    STEP_NUMBER_B = 7354,
    STEP_DATE = 7350,
    STEP_MODE = 7351,  // two choices
    STEP_KIND = 7352,  // 25 choices
    STEP_NUMBER_C = 7353,
};

// Creates the schema in the database; DefineSchemas does not call it.
void DefineStepTable(KDb* db);
