#include "VLib/core/brewing/VLeastSquares.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

double Square(double value) { return value * value; }

// Applies the rotation (cosine, sine) to the pair (upper, lower).
void Rotate(double cosine, double sine, double& upper, double& lower) {
    const double rotated = cosine * upper + sine * lower;
    lower = -sine * upper + cosine * lower;
    upper = rotated;
}

// The state of one solve: the matrix, the right-hand side and the split of
// the variables into the free set index[0..freeCount-1], whose columns are
// triangular in rows 0..freeCount-1, and the zero set index[freeCount..n-1].
class NNLSSolver {
public:
    NNLSSolver(double* a, int mda, int m, int n, double* b, double* x, double* w, double* z, int* index)
        : a_(a), mda_(mda), m_(m), n_(n), b_(b), x_(x), w_(w), z_(z), index_(index) {}

    int Solve(double& residualNorm) {
        int mode = VNNLS_SOLVED;
        for (int j = 0; j < n_; ++j) {
            x_[j] = 0;
            index_[j] = j;
        }
        while (freeCount_ < n_ && freeCount_ < m_) {
            ComputeDual();
            if (!FreeBestVariable())
                break;  // no positive dual component: optimal
            SolveFree();
            if (!KeepFreeSetFeasible()) {
                std::fputs("\n NNLS quitting on iteration count.\n", stdout);
                std::fflush(stdout);
                mode = VNNLS_ITERATION_LIMIT;
                break;
            }
            for (int ip = 0; ip < freeCount_; ++ip)
                x_[index_[ip]] = z_[ip];
        }
        double sum = 0;
        if (freeCount_ < m_) {
            for (int i = freeCount_; i < m_; ++i)
                sum += Square(b_[i]);
        } else {
            std::fill(w_, w_ + n_, 0.0);
        }
        residualNorm = std::sqrt(sum);
        return mode;
    }

private:
    double& A(int i, int j) { return a_[i + j * mda_]; }
    double* Column(int j) { return a_ + j * mda_; }

    // w = A'(b - A x) over the zero set, from the rows not yet triangular.
    void ComputeDual() {
        for (int iz = freeCount_; iz < n_; ++iz) {
            const int j = index_[iz];
            double sum = 0;
            for (int l = freeCount_; l < m_; ++l)
                sum += A(l, j) * b_[l];
            w_[j] = sum;
        }
    }

    // Moves the zero-set variable with the largest dual component into the
    // free set, skipping columns that are nearly dependent on the free ones
    // or whose trial value is not positive. False when none qualifies.
    bool FreeBestVariable() {
        const int row = freeCount_;
        for (;;) {
            int best = -1;
            double largest = 0;
            for (int iz = freeCount_; iz < n_; ++iz) {
                if (w_[index_[iz]] > largest) {
                    largest = w_[index_[iz]];
                    best = iz;
                }
            }
            if (best < 0)
                return false;
            const int j = index_[best];
            const double saved = A(row, j);
            VHouseholder(1, row, row + 1, m_, Column(j), up_, nullptr, 0, 0);
            double aboveNorm = 0;
            for (int l = 0; l < row; ++l)
                aboveNorm += Square(A(l, j));
            aboveNorm = std::sqrt(aboveNorm);
            // Independent enough when a hundredth of the new diagonal still
            // shows against the part above it.
            if ((aboveNorm + std::fabs(A(row, j)) * 0.01) - aboveNorm > 0) {
                std::copy(b_, b_ + m_, z_);
                VHouseholder(2, row, row + 1, m_, Column(j), up_, z_, 0, 1);
                if (z_[row] / A(row, j) > 0) {
                    Free(best, j);
                    return true;
                }
            }
            A(row, j) = saved;
            w_[j] = 0;
        }
    }

    // Takes variable j (at position iz of the index) into the free set; z
    // holds the transformed right-hand side.
    void Free(int iz, int j) {
        const int row = freeCount_;
        std::copy(z_, z_ + m_, b_);
        index_[iz] = index_[freeCount_];
        index_[freeCount_] = j;
        ++freeCount_;
        for (int jz = freeCount_; jz < n_; ++jz)
            VHouseholder(2, row, row + 1, m_, Column(j), up_, Column(index_[jz]), 0, 1);
        for (int l = row + 1; l < m_; ++l)
            A(l, j) = 0;
        w_[j] = 0;
    }

    // z[0..freeCount-1] = the solution of the triangular system of the free
    // columns for the transformed right-hand side.
    void SolveFree() {
        std::copy(b_, b_ + m_, z_);
        for (int ip = freeCount_ - 1; ip >= 0; --ip) {
            if (ip < freeCount_ - 1) {
                const int next = index_[ip + 1];
                for (int i = 0; i <= ip; ++i)
                    z_[i] -= A(i, next) * z_[ip + 1];
            }
            z_[ip] /= A(ip, index_[ip]);
        }
    }

    // While a trial value of the free set is not positive, steps x toward
    // it as far as every value stays non-negative and returns the variables
    // that reach 0 to the zero set. False when the iteration limit is passed.
    bool KeepFreeSetFeasible() {
        for (;;) {
            double alpha = 2;
            int blocking = -1;
            for (int ip = 0; ip < freeCount_; ++ip) {
                if (z_[ip] <= 0) {
                    const int l = index_[ip];
                    const double t = -x_[l] / (z_[ip] - x_[l]);
                    if (alpha > t) {
                        alpha = t;
                        blocking = ip;
                    }
                }
            }
            if (blocking < 0)
                return true;
            if (++iterations_ > 3 * n_)
                return false;
            for (int ip = 0; ip < freeCount_; ++ip) {
                const int l = index_[ip];
                x_[l] += alpha * (z_[ip] - x_[l]);
            }
            for (int ip = blocking; ip >= 0; ip = FirstNonPositiveFree())
                ReturnToZeroSet(ip);
            SolveFree();
        }
    }

    int FirstNonPositiveFree() const {
        for (int ip = 0; ip < freeCount_; ++ip)
            if (x_[index_[ip]] <= 0)
                return ip;
        return -1;
    }

    // Moves the free variable at position ip to the zero set and restores the
    // triangular form of the columns after it with plane rotations.
    void ReturnToZeroSet(int ip) {
        const int leaving = index_[ip];
        x_[leaving] = 0;
        for (int k = ip + 1; k < freeCount_; ++k) {
            const int column = index_[k];
            index_[k - 1] = column;
            double cosine = 0;
            double sine = 0;
            VGivens(A(k - 1, column), A(k, column), cosine, sine, A(k - 1, column));
            A(k, column) = 0;
            for (int l = 0; l < n_; ++l)
                if (l != column)
                    Rotate(cosine, sine, A(k - 1, l), A(k, l));
            Rotate(cosine, sine, b_[k - 1], b_[k]);
        }
        --freeCount_;
        index_[freeCount_] = leaving;
    }

    double* a_;
    int mda_;
    int m_;
    int n_;
    double* b_;
    double* x_;
    double* w_;
    double* z_;
    int* index_;
    int freeCount_ = 0;
    int iterations_ = 0;
    double up_ = 0;
};

}  // namespace

void VSolveNNLS(double* a, int mda, int m, int n, double* b, double* x, double& residualNorm, double* w, double* z,
                int* index, int& mode) {
    if (m <= 0 || n <= 0) {
        mode = VNNLS_BAD_DIMENSIONS;
        return;
    }
    mode = NNLSSolver(a, mda, m, n, b, x, w, z, index).Solve(residualNorm);
}

void VHouseholder(int mode, int pivot, int first, int m, double* u, double& up, double* c, int vectorStride,
                  int count) {
    if (pivot < 0 || pivot >= first || first >= m)
        return;
    double scale = std::fabs(u[pivot]);
    if (mode == 1) {
        for (int i = first; i < m; ++i)
            scale = std::max(scale, std::fabs(u[i]));
        if (scale <= 0)
            return;
        // The norm, scaled against overflow.
        double sum = Square(u[pivot] / scale);
        for (int i = first; i < m; ++i)
            sum += Square(u[i] / scale);
        const double norm = VCopySign(scale * std::sqrt(sum), -u[pivot]);
        up = u[pivot] - norm;
        u[pivot] = norm;
    } else if (scale <= 0) {
        return;
    }
    const double denominator = up * u[pivot];
    if (count <= 0 || denominator >= 0)
        return;
    for (int v = 0; v < count; ++v) {
        double* vector = c + v * vectorStride;
        double sum = vector[pivot] * up;
        for (int i = first; i < m; ++i)
            sum += vector[i] * u[i];
        if (sum == 0)
            continue;
        sum /= denominator;
        vector[pivot] += sum * up;
        for (int i = first; i < m; ++i)
            vector[i] += sum * u[i];
    }
}

void VGivens(double a, double b, double& cosine, double& sine, double& radius) {
    if (std::fabs(a) > std::fabs(b)) {
        const double ratio = b / a;
        const double root = std::sqrt(1 + ratio * ratio);
        cosine = VCopySign(1 / root, a);
        sine = cosine * ratio;
        radius = std::fabs(a) * root;
    } else if (b != 0) {
        const double ratio = a / b;
        const double root = std::sqrt(1 + ratio * ratio);
        sine = VCopySign(1 / root, b);
        cosine = sine * ratio;
        radius = std::fabs(b) * root;
    } else {
        cosine = 0;
        sine = 1;
        radius = 0;
    }
}

double VCopySign(double magnitude, double sign) { return sign >= 0 ? std::fabs(magnitude) : -std::fabs(magnitude); }
