#pragma once

#include "WorkerProcess.h"
#include "hosting/DiagnosticLog.h"
#include "support/ScanTestConnection.h"

#include <gtest/gtest.h>

#include <memory>

namespace tessivane::test
{
// A client's side of one worker: the private pipe folder, the connection and the started worker.
struct ScanSession
{
    RecordingConnection client;
    std::unique_ptr<WorkerProcess> worker;

    ScanSession()
    {
        if (client.createPrivatePipe (PluginScan::pipeTimeoutMs))
            worker = std::make_unique<WorkerProcess> (
                std::vector<std::string>{(PluginScan::workerFlag + client.getPipePath()).toStdString()});
    }
    ~ScanSession()
    {
        worker.reset();
        client.disconnect();
    }

    juce::File folder() const { return juce::File (client.getPipePath()).getParentDirectory(); }

    bool saidHello() { return worker != nullptr && client.nextMessage (5000) == PluginScan::hello; }

    // Sends a request and waits for its reply, keeping the worker alive meanwhile.
    std::unique_ptr<juce::XmlElement> ask (const juce::StringArray& request, int waitMs = 20000)
    {
        if (!client.send (PluginScan::makeRequest (request)))
            return {};
        for (int waited = 0; waited < waitMs; waited += 1000)
        {
            if (auto reply = client.nextMessage (1000))
                return juce::parseXML (reply->toString());
            if (!client.send (PluginScan::heartbeat))
                return {};
        }
        return {};
    }
};

inline juce::String logText()
{
    return AppStorage::getLogFile().loadFileAsString();
}

// The record texts of the log, without their time stamps.
inline juce::StringArray logRecords()
{
    juce::StringArray lines, records;
    lines.addLines (logText());
    for (const auto& line : lines)
        records.add (line.fromFirstOccurrenceOf ("] ", false, false));
    return records;
}
} // namespace tessivane::test
