#pragma once

// The store's in-app review. There is none on this platform.
class NativeReviewRequest {
public:
    NativeReviewRequest() = delete;

    static bool RequestReview() { return false; }
};
