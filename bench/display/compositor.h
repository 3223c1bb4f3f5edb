// A compositing manager started on a display, returned once it holds the compositing
// selection, so nothing measured runs before it composites.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "process.h"
#include "x_client.h"

namespace display_bench {

std::unique_ptr<display_probe::Process> StartCompositor(const std::vector<std::string>& argv,
                                                        const std::string& displayName,
                                                        display_probe::XClient& client);

}  // namespace display_bench
