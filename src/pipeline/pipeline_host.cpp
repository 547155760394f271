#include "pipeline/pipeline_host.h"

namespace quiltara::pipeline {

PipelineHost& silentHost()
{
    static PipelineHost host;
    return host;
}

} // namespace quiltara::pipeline
