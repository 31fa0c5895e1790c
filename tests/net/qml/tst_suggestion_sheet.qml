import QtQuick
import QtTest
import Sorvana.Net

// The community suggestion sheet against the loopback service: when it may submit, what it
// sends, and its editing, sending, error and done states.
TestCase {
    id: testCase
    name: "SuggestionSheet"
    when: windowShown
    visible: true
    width: 760
    height: 800

    readonly property string path: "/v1/zirezuv/suggestions"

    Component {
        id: sheetComponent
        ZirezuvCommunitySuggestionView {}
    }

    function sheet(tool, mode, appName, pathText, caution, description) {
        const s = createTemporaryObject(sheetComponent, testCase)
        verify(s)
        s.configure(tool, mode, appName, pathText, caution, description)
        return s
    }
    function blank() { return sheet("large_files", CommunitySuggestionForm.Suggestion, "", "", undefined, "") }
    function child(s, name) {
        const c = findChild(s, name)
        verify(c, name)
        return c
    }
    function type(field, text) {
        field.forceActiveFocus()
        for (let i = 0; i < text.length; ++i)
            keyClick(text[i])
    }

    function test_blankSuggestionStartsSafeAndCannotSubmit() {
        const s = blank()
        compare(s.form.cautionLevel, "safe")
        compare(s.form.selectedTool, "large_files")
        compare(s.form.accentColor, Qt.rgba(0.12, 0.65, 0.25, 1))
        compare(child(s, "sheetTitle").text, testServer.text("community_suggestion_title"))
        const picker = child(s, "cautionPicker")
        compare(picker.selectionLabel, "Safe (Recommended for cleanup)")
        compare(child(s, "submitButton").enabled, false)
        compare(child(s, "errorNotice").visible, false)
    }

    // Fault: in a sheet narrower than its own width (the caches screen gives it 620 points) the
    // caution list ran past the sheet's edge. The two lists stand one above the other there, each
    // as wide as the form, and side by side where both fit.
    function test_thePickersStayInsideTheSheetAtEveryWidth() {
        for (const w of [620, 700]) {
            const s = blank()
            s.width = w
            const caution = child(s, "cautionPicker")
            const tool = child(s, "toolPicker")
            waitForRendering(s)
            const right = caution.mapToItem(s, caution.width, 0).x
            verify(right <= w - 20, "the caution list ends at " + right + " in a sheet " + w + " wide")
            verify(caution.width >= caution.fittingWidth, "its longest label is cut at " + w)
            verify(tool.width >= tool.fittingWidth, "the tool's longest label is cut at " + w)
            const sideBySide = tool.mapToItem(s, 0, 0).y === caution.mapToItem(s, 0, 0).y
            compare(sideBySide, w === 700, "side by side at " + w)
            s.destroy()
        }
    }

    function test_blankNameKeepsSubmitDisabledUntilAVisibleCharacter() {
        const s = blank()
        type(child(s, "pathField"), "~/Library/Caches/x")
        type(child(s, "nameField"), "   ")
        compare(s.form.appName, "   ")
        compare(child(s, "submitButton").enabled, false)
        type(child(s, "nameField"), "a")
        compare(child(s, "submitButton").enabled, true)
    }

    function test_validationGuardsTheActionToo() {
        const s = blank()
        s.form.appName = " \n"
        s.form.pathOrIdentifier = "p"
        const before = testServer.requestCount(path)
        s.form.submit()
        compare(s.form.errorMessage, testServer.text("community_suggestion_validation_error"))
        compare(child(s, "errorNotice").visible, true)
        compare(testServer.requestCount(path), before)
    }

    function test_sendsTrimmedValuesAndTheCautionAsSelected() {
        testServer.reply(path, 201)
        const s = sheet("caches", CommunitySuggestionForm.Suggestion, "  Slack \n", "\t~/Library/Caches/com.tinyspeck ", "medium", "   ")
        s.form.submitterInfo = "  "
        s.form.submit()
        tryCompare(s.form, "isSuccess", true)
        const body = testServer.lastBody(path)
        compare(body.targetTool, "caches")
        compare(body.appName, "Slack")
        compare(body.pathOrIdentifier, "~/Library/Caches/com.tinyspeck")
        compare(body.cautionLevel, "medium")
        compare(body.description, "")
        verify(testServer.lastBodyMembers(path).indexOf("submitterInfo") < 0)
        compare(child(s, "successView").visible, true)
        compare(child(s, "formView").visible, false)
    }

    function test_failureShowsTheNoticeAndKeepsTheFieldsThenARetrySucceeds() {
        testServer.reply(path, 500)
        const s = sheet("old_files", CommunitySuggestionForm.Suggestion, "App", "/tmp/x", "danger", "notes")
        mouseClick(child(s, "submitButton"))
        tryCompare(child(s, "errorNotice"), "visible", true)
        compare(child(s, "errorText").text, testServer.text("community_suggestion_error_notice"))
        compare(s.form.isSubmitting, false)
        compare(s.form.appName, "App")
        compare(s.form.descriptionText, "notes")
        // Edits do not clear the notice; the next submission does, as soon as it starts.
        s.form.descriptionText = "more notes"
        compare(child(s, "errorNotice").visible, true)

        testServer.stall(path)
        mouseClick(child(s, "submitButton"))
        compare(s.form.isSubmitting, true)
        compare(child(s, "errorNotice").visible, false)
        compare(child(s, "submitButton").enabled, false)
        compare(child(s, "submitProgress").visible, true)
        // The window stays responsive while the service hangs.
        wait(0)
        compare(s.form.isSuccess, false)

        testServer.release(path, 200)
        tryCompare(s.form, "isSuccess", true, 10000)
        compare(child(s, "successView").visible, true)
    }

    function test_reportModeFromATarget() {
        const s = sheet("accumulations", CommunitySuggestionForm.ReportIssue, "Spotify", "~/Library/Caches/com.spotify.client", undefined, "")
        compare(s.form.cautionLevel, "caution")
        compare(child(s, "cautionPicker").selectionLabel, "High (Advanced / Use extreme caution)")
        compare(s.form.cautionColor("caution"), Qt.rgba(0.92, 0.28, 0.28, 1))
        compare(child(s, "sheetTitle").text, testServer.text("community_report_title"))
        compare(s.form.submitColor, Qt.rgba(0.80, 0.36, 0.02, 1))
        compare(child(s, "submitButton").enabled, true)
    }

    function test_unknownCautionShowsItselfInWhite() {
        const s = sheet("accumulations", CommunitySuggestionForm.ReportIssue, "A", "p", "custom-level", "")
        compare(child(s, "cautionPicker").selectionLabel, "custom-level")
        compare(s.form.cautionColor("custom-level"), Qt.rgba(1, 1, 1, 1))
    }

    function test_placeholderTestDoesNotTrim() {
        const s = blank()
        compare(child(s, "descriptionPlaceholder").visible, true)
        s.form.descriptionText = "   "
        compare(child(s, "descriptionPlaceholder").visible, false)
        compare(child(s, "descriptionTextArea").text, "   ")
        // Typing into the editor reaches the form at once.
        child(s, "descriptionTextArea").forceActiveFocus()
        keyClick(Qt.Key_End)
        keyClick("x")
        compare(s.form.descriptionText, "   x")
    }

    function test_editorKeepsItsCursorAndFollowsOutsideChanges() {
        const s = blank()
        const area = child(s, "descriptionTextArea")
        s.form.descriptionText = "hello world"
        compare(area.text, "hello world")
        area.cursorPosition = 5
        s.form.descriptionText = "hello world"
        compare(area.cursorPosition, 5)
        s.form.descriptionText = ""
        compare(area.text, "")
    }

    function test_onlyOneDropdownOpensAtATime() {
        const s = blank()
        mouseClick(child(s, "toolPicker").trigger)
        compare(s.dropdownHost.openDropdown, "suggestion_tool")
        mouseClick(child(s, "cautionPicker").trigger)
        compare(s.dropdownHost.openDropdown, "suggestion_caution")
    }

    function test_bothCloseButtonsAskToClose() {
        testServer.reply(path, 200)
        const s = sheet("old_files", CommunitySuggestionForm.Suggestion, "A", "p", undefined, "")
        const spy = createTemporaryObject(signalSpyComponent, testCase, { target: s, signalName: "closeRequested" })
        mouseClick(child(s, "closeButton"))
        compare(spy.count, 1)
        s.form.submit()
        tryCompare(s.form, "isSuccess", true)
        mouseClick(child(s, "successCloseButton"))
        compare(spy.count, 2)
    }

    Component {
        id: signalSpyComponent
        SignalSpy {}
    }
}
