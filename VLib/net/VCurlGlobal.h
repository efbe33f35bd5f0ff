#pragma once

// libcurl's process-wide start and end, on the main thread: every transfer
// runs while one of these lives, and every worker has ended before it goes.
class VCurlGlobal {
public:
    VCurlGlobal();
    ~VCurlGlobal();
    VCurlGlobal(const VCurlGlobal&) = delete;
    VCurlGlobal& operator=(const VCurlGlobal&) = delete;

    bool IsOk() const { return ok_; }

private:
    bool ok_;
};
