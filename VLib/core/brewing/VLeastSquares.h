#pragma once

// Non-negative least squares after Lawson and Hanson ("Solving Least Squares
// Problems", chapter 23), with the two orthogonal transformations it builds
// on. Matrices are stored column by column: element (i, j) of a matrix with
// leading dimension `mda` is a[i + j * mda]. Indices count from 0.

// Outcomes of VSolveNNLS.
enum VNNLSMode : int {
    VNNLS_SOLVED = 1,
    VNNLS_BAD_DIMENSIONS = 2,   // m or n is 0 or less: nothing computed, x untouched
    VNNLS_ITERATION_LIMIT = 3,  // gave up after 3 x n inner iterations
};

// Minimises |A x - b| subject to x >= 0 for the m x n matrix A. On return A
// holds Q A and b holds Q b for the orthogonal Q built, x the solution,
// `residualNorm` |A x - b|, w (n values) the dual vector A'(b - A x), and
// `mode` the outcome. z (m values) and index (n values) are work space.
void VSolveNNLS(double* a, int mda, int m, int n, double* b, double* x, double& residualNorm, double* w, double* z,
                int* index, int& mode);

// A Householder reflection that zeroes elements first..m-1 of the vector u
// (contiguous) into element `pivot` (pivot < first; elements between them
// are left alone). Mode 1 builds it, keeping it in u and `up`, and applies it;
// mode 2 applies one built before. It is applied to `count` contiguous
// vectors of c, each `vectorStride` apart (none when count is 0). Indices
// out of order leave everything as it is.
void VHouseholder(int mode, int pivot, int first, int m, double* u, double& up, double* c, int vectorStride, int count);

// The plane rotation (cosine, sine) that takes (a, b) to (radius, 0).
void VGivens(double a, double b, double& cosine, double& sine, double& radius);

// |magnitude| with the sign of `sign` (a sign of 0 counts as positive).
double VCopySign(double magnitude, double sign);
